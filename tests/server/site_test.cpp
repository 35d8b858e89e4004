/*
 * Runs a ranking server that also serves a temporary folder as a site, and checks its raw HTTP
 * replies: content types, revalidation, precompressed copies, refused targets and memory use. The
 * fixture fills the folder first and then launches the server on a free port, which the tests read
 * from `site`. Some tests write more files while it runs and expect the next request to see them.
 * A second server, `plain`, lends its command line and shows what happens without a site.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

namespace fs = std::filesystem;
using servertest::request;
using servertest::roundTrip;

// The stream is a temporary, so the file is closed, with its bytes written out, before this
// returns and a test sends its next request.
void write(const fs::path& file, const std::string& contents) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

class SiteTest : public testing::Test {
 protected:
  // The files have to exist before the links and the launch. Each body differs, so a reply's body
  // tells which file it came from.
  SiteTest() {
    for (const auto& [name, type] : types) write(folder / name, std::string("contents of ") + name);
    write(folder / "index.html", "<!doctype html><title>top</title>");
    write(folder / "sub/index.html", "sub's index");
    write(folder / "game.wasm.br", "brotli copy");
    write(folder / "game.wasm.gz", "gzip copy");
    write(folder / ".hidden", "secret");
    write(folder / "sub/.git/config", "secret");
    // This file lies at one of the ranking's own paths, to show that the ranking answers there and
    // not the site.
    write(folder / "vbln_data/ranking", "the site's own");
    write(outside / "secret.txt", "secret");
    // Of the three links only link-in.html, whose target stays inside the folder, is to be served.
    fs::create_symlink(outside / "secret.txt", folder / "link-out.txt");
    fs::create_symlink(folder / "sub/index.html", folder / "link-in.html");
    fs::create_symlink(outside.path(), folder / "outside");

    // Word 2 is the address and word 4 the database. Port 0 lets the system choose a free port,
    // and the separate database keeps the two servers from sharing one.
    std::vector<std::string> command = plain.command();
    command[2] = "127.0.0.1:0";
    command[4] = outside / "ranking.db";
    command.insert(command.end(), {"--site", folder.path()});
    // The sanitizers hold freed memory back for reuse, which would count as the server's.
    site.emplace(command, [] { setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1); });
  }

  servertest::Reply get(const std::string& target, const std::string& headers = "") {
    return roundTrip(site->port, request("GET", target, headers));
  }

  // The constructor makes a file for each entry and the first test asks for it. B.PNG shows that
  // the case of an extension does not matter, and the last two that an unknown or absent extension
  // gives application/octet-stream.
  static constexpr std::pair<const char*, const char*> types[] = {
      {"page.html", "text/html; charset=utf-8"},
      {"style.css", "text/css; charset=utf-8"},
      {"app.js", "text/javascript; charset=utf-8"},
      {"module.mjs", "text/javascript; charset=utf-8"},
      {"game.wasm", "application/wasm"},
      {"data.json", "application/json"},
      {"site.webmanifest", "application/manifest+json"},
      {"a.png", "image/png"},
      {"B.PNG", "image/png"},
      {"a.webp", "image/webp"},
      {"a.avif", "image/avif"},
      {"a.svg", "image/svg+xml"},
      {"a.ogg", "audio/ogg"},
      {"a.opus", "audio/ogg"},
      {"a.wav", "audio/wav"},
      {"a.ttf", "font/ttf"},
      {"a.otf", "font/otf"},
      {"a.woff2", "font/woff2"},
      {"notes.txt", "text/plain; charset=utf-8"},
      {"sub/LICENSE", "application/octet-stream"},
      {"a.exe", "application/octet-stream"},
  };

  // Members are destroyed in reverse order, so `site` goes before the folders that its server
  // reads.
  support::TempFolder folder;
  support::TempFolder outside;
  support::RankingServer plain;
  std::optional<servertest::LaunchedServer> site;
};

TEST_F(SiteTest, ServesEachFileWithItsType) {
  ASSERT_NE(site->port, 0) << site->firstLine;
  for (const auto& [name, type] : types) {
    // The query must affect neither the file that is found nor its type.
    const servertest::Reply reply = get(std::string("/") + name + "?v=3");
    EXPECT_EQ(reply.status, 200) << name;
    EXPECT_EQ(reply.header("content-type"), type) << name;
    EXPECT_EQ(reply.body, std::string("contents of ") + name);
  }
  EXPECT_EQ(get("/").body, "<!doctype html><title>top</title>");
  EXPECT_EQ(get("/sub/").body, "sub's index");
  EXPECT_EQ(get("/link-in.html").body, "sub's index");

  const servertest::Reply head = roundTrip(site->port, request("HEAD", "/"));
  EXPECT_EQ(head.status, 200);
  // The length is that of the body a GET would bring: the 33 bytes of the top index.html.
  EXPECT_EQ(head.header("content-length"), "33");
  EXPECT_EQ(head.body, "");
}

TEST_F(SiteTest, ABrowserRevalidatesAndGets304UntilTheFileChanges) {
  const servertest::Reply first = get("/app.js");
  const std::string tag = first.header("etag");
  EXPECT_EQ(first.header("cache-control"), "no-cache");
  ASSERT_TRUE(tag.starts_with('"') && tag.ends_with('"')) << tag;

  // The tag matches as it was sent, in its weak form, as one of a list, and through the star that
  // stands for any.
  for (const std::string& asked : {tag, "W/" + tag, "\"other\", " + tag, std::string("*")}) {
    const servertest::Reply again = get("/app.js", "If-None-Match: " + asked + "\r\n");
    EXPECT_EQ(again.status, 304) << asked;
    EXPECT_EQ(again.body, "");
    EXPECT_EQ(again.header("etag"), tag);
  }
  EXPECT_EQ(get("/app.js", "If-None-Match: \"other\"\r\n").status, 200);

  // The new contents differ in length too, 13 bytes after 18, so the two versions are not told
  // apart by time alone.
  write(folder / "app.js", "a new version");
  const servertest::Reply changed = get("/app.js", "If-None-Match: " + tag + "\r\n");
  EXPECT_EQ(changed.status, 200);
  EXPECT_EQ(changed.body, "a new version");
  EXPECT_NE(changed.header("etag"), tag);
}

TEST_F(SiteTest, APrecompressedCopyGoesToAClientThatTakesIt) {
  // Brotli wins over gzip when both are accepted, names match in any case, a quality of 0 refuses
  // an encoding, and the star covers those not named. So "*, br;q=0" leaves gzip.
  const struct {
    const char* accepted;
    const char* encoding;
    const char* body;
  } cases[] = {
      {"gzip, deflate, br", "br", "brotli copy"},
      {"BR", "br", "brotli copy"},
      {"gzip, deflate", "gzip", "gzip copy"},
      {"br;q=0, gzip;q=0.5", "gzip", "gzip copy"},
      {"*", "br", "brotli copy"},
      {"*, br;q=0", "gzip", "gzip copy"},
      {"identity", "", "contents of game.wasm"},
      {"br;q=0.000, gzip;q=0", "", "contents of game.wasm"},
  };
  // The eight replies carry three different bodies, so three tags must remain in the set.
  std::set<std::string> tags;
  for (const auto& [accepted, encoding, body] : cases) {
    servertest::Reply reply = get("/game.wasm", std::string("Accept-Encoding: ") + accepted + "\r\n");
    EXPECT_EQ(reply.body, body) << accepted;
    EXPECT_EQ(reply.header("content-encoding"), encoding) << accepted;
    EXPECT_EQ(reply.header("content-type"), "application/wasm");
    EXPECT_EQ(reply.header("vary"), "Accept-Encoding");
    tags.insert(reply.header("etag"));
  }
  EXPECT_EQ(tags.size(), 3U) << "each encoding has its own tag";
  EXPECT_EQ(get("/game.wasm").headers.count("content-encoding"), 0U);

  const servertest::Reply plainFile = get("/app.js", "Accept-Encoding: br, gzip\r\n");
  // The file has no compressed copies, so its reply does not vary. Both counts must be 0 for the
  // sum to be 0.
  EXPECT_EQ(plainFile.headers.count("content-encoding") + plainFile.headers.count("vary"), 0U);
}

TEST_F(SiteTest, NothingOutsideTheFolderNorHiddenIsServed) {
  // Even /sub/../index.html, which would end inside the folder, is refused. The other targets are
  // hidden names, NUL bytes, links that lead out, empty segments, a folder without its slash, a
  // missing file, a malformed escape, and targets with no leading slash.
  for (const char* target :
       {"/../secret.txt", "/sub/../index.html", "/%2e%2e/secret.txt", "/sub/%2E%2E/index.html", "/.hidden",
        "/sub/.git/config", "/%2ehidden", "/index.html%00.png", "/%00", "/link-out.txt",
        "/outside/secret.txt", "//index.html", "/sub//index.html", "/sub", "/missing.html", "/bad%zzescape",
        "index.html", "*"})
    EXPECT_EQ(get(target).status, 404) << target;
  EXPECT_EQ(roundTrip(site->port, request("POST", "/index.html", "", "x")).status, 404);
}

TEST_F(SiteTest, TheRankingsPathsAreNeverTheSites) {
  const servertest::Reply ranking = get("/vbln_data/ranking");
  EXPECT_EQ(ranking.body, "\n");
  EXPECT_EQ(ranking.header("cache-control"), "no-store");
  // HEAD does not fall through to the site's file of the same path, though the site answers HEAD
  // elsewhere.
  EXPECT_EQ(roundTrip(site->port, request("HEAD", "/vbln_data/ranking")).status, 404);
  EXPECT_EQ(roundTrip(servertest::portOf(plain.url()), request("GET", "/index.html")).status, 404)
      << "without a site";
}

TEST_F(SiteTest, LargeFilesGoOutThroughASmallBuffer) {
  std::string large(24 << 20U, '\0');
  // The fixed seed gives the same bytes in each run, and random bytes make a lost or misplaced
  // chunk show.
  std::mt19937 random(7);
  for (char& byte : large) byte = static_cast<char>(random());
  write(folder / "large.wasm", large);
  const servertest::Memory before = servertest::memoryOfProcessWith(folder.path());

  constexpr int downloads = 4;
  std::vector<std::string> bodies(downloads);
  std::vector<std::jthread> downloading;
  downloading.reserve(bodies.size());
  for (std::string& body : bodies) downloading.emplace_back([&] { body = get("/large.wasm").body; });
  // Destroying a jthread joins it, so after this each body is complete and may be read.
  downloading.clear();

  // Comparing inside EXPECT_TRUE keeps a failure from printing 24 MiB of bytes.
  for (const std::string& body : bodies) EXPECT_TRUE(body == large);
  const servertest::Memory after = servertest::memoryOfProcessWith(folder.path());
  constexpr std::size_t fewMegabytes = 8 << 20U;
  // Four downloads held whole would take 96 MiB, far over the 8 MiB allowed here.
  EXPECT_LT(after.peak, std::max(before.peak, before.resident + fewMegabytes));
}

}  // namespace
