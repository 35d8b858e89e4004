/*
 * Drives the curl client against servers on the loopback address and checks what reaches the
 * server and what the reply handle shows. A get or post hands back a handle; the tests then poll
 * the client through support::await until that reply is done, and may look at a handle in between.
 * The fixture pairs a stub server with a client that trusts its certificate, while the key
 * exchange and proxy tests use servers of their own.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/desktop/curl_http_client.h"
#include "server/file_descriptor.h"
#include "support/ranking_server.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::CurlHttpClient;

class CurlHttpClientTest : public testing::Test {
 protected:
  // Both parts must hold: a reply that is marked as failed but still carries text makes this
  // false, so no body may leak out of a failure.
  static bool fails(CurlHttpClient& asking, const std::string& url) {
    const platform::HttpReply reply = support::await(asking, asking.get(url));
    return reply.failed && reply.text.empty();
  }
  bool hasArrived(std::size_t count) {
    return support::waitUntil([&] { return stub.requests().size() == count; });
  }

  support::StubServer stub;
  CurlHttpClient client{stub.certificate(), support::patience};
};

TEST_F(CurlHttpClientTest, SendsRequestsSideBySideAndHandsOverRepliesOnlyWhenPolled) {
  // With no reply given, the second request can arrive only if the client does not wait for the
  // first to finish.
  stub.hang();
  client.post(stub.url() + "/first?12", {{"b", "あ &=+"}, {"a", ""}});  // Nobody keeps the handle.
  const auto second = client.get(stub.url() + "/second?34");
  ASSERT_TRUE(hasArrived(2));
  const auto requests = stub.requests();
  const auto& first = requests[0].method == "POST" ? requests[0] : requests[1];
  EXPECT_EQ(first.target, "/first?12");
  // The three UTF-8 bytes of あ become %E3%81%82, a space becomes %20 and not +, and a field with
  // an empty value keeps its equals sign. The fields stay in the order given, b before a.
  EXPECT_EQ(first.body, "b=%E3%81%82%20%26%3D%2B&a=");

  stub.answer([](const auto& request) {
    return support::StubServer::Answer{200, request.method + request.target};
  });
  std::this_thread::sleep_for(200ms);  // Time for the reply to come.
  EXPECT_FALSE(second->done);
  EXPECT_EQ(support::await(client, second).text, "GET/second?34");
}

TEST_F(CurlHttpClientTest, ALookupIsAnsweredWhileTheSubmissionBeforeItHangsPastItsTime) {
  stub.answer([](const auto& request) {
    if (request.method == "POST") std::this_thread::sleep_for(6s);
    return support::StubServer::Answer{.text = "aa_bb_"};
  });
  // Uses the client's default time limit, which the checks below place between 5 s and the 6 s of
  // the late reply.
  CurlHttpClient game(stub.certificate());
  // Read before the request goes out, so the span measured at the end cannot come out shorter than
  // the client's own wait.
  const auto sent = std::chrono::steady_clock::now();
  const auto submission = game.post(stub.url() + "/vbln_data/util.php?1", {{"k0", "bb"}});
  const auto lookup = game.get(stub.url() + "/vbln_data/ranking2?2");
  EXPECT_EQ(support::await(game, lookup).text, "aa_bb_");
  EXPECT_FALSE(submission->done);
  // Failed, where the reply that came at 6 s would have succeeded: the client gave up before it, and a busy
  // machine can only make this thread see it later.
  EXPECT_TRUE(support::await(game, submission).failed);
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 5s);
}

TEST_F(CurlHttpClientTest, AnErrorPageOrAnOversizedOrEncodedReplyFailsWithNoText) {
  for (const int status : {302, 404, 500}) {
    stub.answer(status, "name,1_");
    EXPECT_TRUE(fails(client, stub.url())) << status;
  }
  // The limit is inclusive: one byte over fails, while exactly longestReply bytes come through
  // whole, here with a 201 to show that 200 is not the only success.
  stub.answer(200, std::string(CurlHttpClient::longestReply + 1, 'x'));
  EXPECT_TRUE(fails(client, stub.url()));
  stub.answer(201, std::string(CurlHttpClient::longestReply, 'x'));
  EXPECT_EQ(support::await(client, client.get(stub.url())).text.size(), CurlHttpClient::longestReply);

  // The header alone decides, whatever the bytes look like.
  for (const std::string coding :
       {"gzip", "br", "deflate", "x-other", "identity, gzip", "identity", "IDENTITY"}) {
    stub.answer([&](const auto&) {
      return support::StubServer::Answer{.text = "aa_bb_", .headers = {{"Content-Encoding", coding}}};
    });
    const platform::HttpReply reply = support::await(client, client.get(stub.url()));
    const bool plain = coding == "identity" || coding == "IDENTITY";
    EXPECT_EQ(reply.failed, !plain) << coding;
    EXPECT_EQ(reply.text, plain ? "aa_bb_" : "") << coding;
  }
}

TEST_F(CurlHttpClientTest, SpeaksOnlyToATrustedServerOfTheRightName) {
  const support::StubServer other("elsewhere.example");
  CurlHttpClient trustingOther(other.certificate(), support::patience);
  CurlHttpClient trustingTheSystem(std::nullopt, support::patience);
  // Each case leaves a different reason to refuse: the first client trusts the very certificate it
  // meets, so the name must be what fails; the second meets one it was not given; the third was
  // given none at all.
  EXPECT_TRUE(fails(trustingOther, other.url()));
  EXPECT_TRUE(fails(trustingOther, stub.url()));
  EXPECT_TRUE(fails(trustingTheSystem, stub.url()));
  EXPECT_TRUE(stub.requests().empty() && other.requests().empty());
}

TEST_F(CurlHttpClientTest, RefusesPlainHttp) {
  httplib::Server plain;
  plain.set_keep_alive_max_count(1).Get("/", [](const auto&, auto&) {});
  const int port = plain.bind_to_any_port("127.0.0.1");
  const std::jthread serving([&] { plain.listen_after_bind(); });
  support::waitUntil([&] { return plain.is_running(); });
  EXPECT_TRUE(fails(client, "http://127.0.0.1:" + std::to_string(port)));
  // Has to run before the end of the scope, where the jthread joins a thread that is still in
  // listen_after_bind.
  plain.stop();
}

TEST_F(CurlHttpClientTest, AHungServerTimesOut) {
  stub.hang();
  CurlHttpClient hasty(stub.certificate(), 300ms);
  const auto submission = hasty.post(stub.url(), {});
  EXPECT_TRUE(fails(hasty, stub.url()));
  EXPECT_TRUE(submission->failed);
}

TEST_F(CurlHttpClientTest, GoesWithoutWaitingForItsRequests) {
  stub.hang();
  // With a limit of 24 h, a destructor that waited for its requests would hang the test.
  auto leaving = std::make_unique<CurlHttpClient>(stub.certificate(), 24h);
  const auto underWay = leaving->get(stub.url());
  leaving->post(stub.url(), {});
  ASSERT_TRUE(hasArrived(2));
  leaving.reset();
  EXPECT_FALSE(underWay->done);
}

TEST(CurlHttpClientKeyExchange, OffersX25519ThenP256Alone) {
  const support::TempFolder folder;
  ASSERT_EQ(support::ChildProcess(
                {PELKA_SOURCE_DIR "/tools/ranking/make_certificate.sh", folder.path(), "127.0.0.1"})
                .wait(),
            0);
  const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()),
                                                                  SSL_CTX_free);
  SSL_CTX_use_certificate_chain_file(context.get(), (folder / "cert.pem").c_str());
  SSL_CTX_use_PrivateKey_file(context.get(), (folder / "key.pem").c_str(), SSL_FILETYPE_PEM);
  std::vector<int> offered;  // as the client hello lists them, by their numbers in the TLS registry
  SSL_CTX_set_client_hello_cb(
      context.get(),
      [](SSL* ssl, int*, void* list) {
        const unsigned char* data = nullptr;
        std::size_t length = 0;
        // The extension opens with a two-byte length, so the groups start at index 2, each as two
        // bytes with the high one first: 0x00 0x1d gives 0x1d.
        if (SSL_client_hello_get0_ext(ssl, TLSEXT_TYPE_supported_groups, &data, &length) == 1)
          for (std::size_t i = 2; i + 1 < length; i += 2)
            static_cast<std::vector<int>*>(list)->push_back(data[i] << 8U | data[i + 1]);
        return SSL_CLIENT_HELLO_SUCCESS;
      },
      &offered);

  const server::FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener.get(), 1), 0);
  getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
  std::jthread serving([&] {
    const server::FileDescriptor connection(accept(listener.get(), nullptr, nullptr));
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
    SSL_set_fd(ssl.get(), connection.get());
    SSL_accept(ssl.get());
  });
  CurlHttpClient client(folder / "cert.pem", support::patience);
  // It fails once the handshake is over, which is all that is looked at.
  support::await(client, client.get("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
  // The callback fills the list on the serving thread, so it may be read only after the join.
  serving.join();
  EXPECT_EQ(offered, (std::vector<int>{0x1d, 0x17}));
}

TEST(CurlHttpClientProxy, ReachesLoopbackWhateverProxyIsSet) {
  // In a process of its own, to leave the environment of other tests alone.
  const support::RankingServer server;
  support::ChildProcess proxied([&] {
    // Set before the client is made. Clearing both spellings of no_proxy keeps an exemption in the
    // surrounding environment from passing the test by itself.
    setenv("https_proxy", "http://127.0.0.1:1", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    CurlHttpClient asking(server.certificate(), support::patience);
    std::_Exit(support::await(asking, asking.get(server.url() + "/vbln_data/ranking")).failed ? 1 : 0);
  });
  EXPECT_EQ(proxied.wait(), 0);
}

}  // namespace
