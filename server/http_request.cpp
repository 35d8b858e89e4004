#include "server/http_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "server/digits.h"
#include "server/http_reply.h"
#include "server/limits.h"

namespace server {
namespace {

bool isTokenCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}
bool isToken(std::string_view text) { return !text.empty() && std::ranges::all_of(text, isTokenCharacter); }
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

/// Splits off the next line, without its line break. A bare carriage return is no line break.
std::optional<std::string_view> takeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find('\r') != std::string_view::npos) return std::nullopt;
  return line;
}

using Header = std::pair<std::string, std::string>;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

/// A registered name or an IPv4 address, whose escapes are whole; it may be empty.
bool isHostName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (isNameCharacter(name[i])) continue;
    if (name[i] != '%' || name.size() < i + 3 || !parseDigits<unsigned char>(name.substr(i + 1, 2), 16))
      return false;
    i += 2;
  }
  return true;
}

bool isIpv6Address(std::string_view written) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (written.size() >= text.size()) return false;
  written.copy(text.data(), written.size());
  in6_addr address{};
  return inet_pton(AF_INET6, text.data(), &address) == 1;
}

/// A host name, an IPv4 address or an IPv6 address in brackets, and a port after a colon, if any.
bool isHost(std::string_view host) {
  std::string_view port;
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || !isIpv6Address(host.substr(1, close - 1))) return false;
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return false;
    port = rest.substr(std::min<std::size_t>(rest.size(), 1));
  } else {
    const std::size_t colon = host.find(':');
    if (!isHostName(host.substr(0, colon))) return false;
    if (colon != std::string_view::npos) port = host.substr(colon + 1);
  }
  return port.empty() || parseDigits<std::uint16_t>(port).has_value();
}

/// Whether any header of that name lists the token, in any case.
bool listsToken(const std::vector<Header>& headers, std::string_view name, std::string_view token) {
  for (const auto& [headerName, value] : headers) {
    if (headerName != name) continue;
    std::string_view items = value;
    while (!items.empty()) {
      const std::size_t comma = items.find(',');
      if (equalIgnoringCase(trimmed(items.substr(0, comma)), token)) return true;
      items.remove_prefix(comma == std::string_view::npos ? items.size() : comma + 1);
    }
  }
  return false;
}

/// The path and query that the target names: itself, unless it is in absolute form, as a proxy is sent
/// "http://host/path?query", which means "/path?query". Empty if it names no host. An asterisk or a bare
/// authority is returned as it is.
std::optional<std::string> originForm(std::string_view target) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (target.size() < scheme.size() || !equalIgnoringCase(target.substr(0, scheme.size()), scheme))
      continue;
    const std::string_view rest = target.substr(scheme.size());
    const std::size_t pathAt = rest.find_first_of("/?");
    if (pathAt == 0 || rest.empty()) return std::nullopt;
    if (pathAt == std::string_view::npos) return "/";
    return (rest[pathAt] == '?' ? "/" : "") + std::string(rest.substr(pathAt));
  }
  return std::string(target);
}

struct Framing {
  bool valid = true;
  std::size_t length = 0;
};

/// Each Content-Length, and each item of a list in one, must state the same length.
Framing framing(const std::vector<Header>& headers) {
  std::optional<std::uint64_t> stated;
  for (const auto& [name, value] : headers) {
    if (name != "content-length") continue;
    std::string_view items = value;
    while (true) {
      const std::size_t comma = items.find(',');
      const auto length = parseDigits<std::uint64_t>(trimmed(items.substr(0, comma)));
      if (!length || (stated && *stated != *length)) return {.valid = false};
      stated = length;
      if (comma == std::string_view::npos) break;
      items.remove_prefix(comma + 1);
    }
  }
  const bool chunked =
      std::ranges::any_of(headers, [](const auto& h) { return h.first == "transfer-encoding"; });
  // Sent with both, a request could mean one thing to us and another to a proxy in front of us.
  if (stated && chunked) return {.valid = false};
  // Past this, the length does not fit a size_t; it is refused as too large in any case.
  constexpr std::uint64_t largest = 1ULL << 40U;
  return {.length = static_cast<std::size_t>(std::min(stated.value_or(0), largest))};
}

}  // namespace

std::optional<std::string_view> Request::header(std::string_view name) const {
  const auto found =
      std::ranges::find(headers, name, [](const auto& h) { return std::string_view(h.first); });
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

void RequestReader::feed(std::string_view bytes) {
  if (stage_ == Stage::Body) {
    const std::size_t wanted = std::min(bytes.size(), bodyLength_ - bytes_.size());
    bytes_.append(bytes.substr(0, wanted));
    rest_.append(bytes.substr(wanted));
    takeBody();
    return;
  }
  if (stage_ == Stage::HeadRead) bytes_.append(bytes);
  if (stage_ == Stage::Done) rest_.append(bytes);
  if (stage_ != Stage::Head) return;
  // Only the new bytes, and the three before them, can complete the blank line that ends the head.
  const std::size_t searchFrom = bytes_.size() < 3 ? 0 : bytes_.size() - 3;
  bytes_.append(bytes);
  const std::size_t firstBreak = bytes_.find('\n');
  if (std::min(firstBreak, bytes_.size()) > longestRequestLine) return refuse(UriTooLong);

  std::size_t end = std::string::npos;
  for (std::size_t at = bytes_.find('\n', searchFrom); at != std::string::npos;
       at = bytes_.find('\n', at + 1)) {
    const std::string_view before = std::string_view(bytes_).substr(0, at);
    if (before.ends_with('\n') || before.ends_with("\n\r")) {
      end = at + 1;
      break;
    }
  }
  if (std::min(end, bytes_.size()) > longestHead) return refuse(HeadTooLarge);
  if (end != std::string::npos) readHead(end);
}

void RequestReader::readHead(std::size_t end) {
  std::string_view head = std::string_view(bytes_).substr(0, end);
  const auto requestLine = takeLine(head);
  if (!requestLine) return refuse(BadRequest);
  const std::size_t firstSpace = requestLine->find(' ');
  const std::size_t secondSpace = requestLine->find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos ||
      requestLine->find(' ', secondSpace + 1) != std::string_view::npos)
    return refuse(BadRequest);
  const std::string_view method = requestLine->substr(0, firstSpace);
  const std::string_view target = requestLine->substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const std::string_view version = requestLine->substr(secondSpace + 1);
  if (!isToken(method) || target.empty() || std::ranges::any_of(target, isControl) ||
      (version != "HTTP/1.1" && version != "HTTP/1.0"))
    return refuse(BadRequest);
  request_.method = method;
  request_.target = target;
  const auto origin = originForm(target);
  if (!origin) return refuse(BadRequest);
  if (origin->starts_with('/'))
    request_.path =
        percentDecoded(std::string_view(*origin).substr(0, origin->find('?')), false).value_or("");

  while (true) {
    const auto line = takeLine(head);
    if (!line) return refuse(BadRequest);
    if (line->empty()) break;
    if (request_.headers.size() == mostHeaderLines) return refuse(HeadTooLarge);
    const std::size_t colon = line->find(':');
    const std::string_view name = line->substr(0, colon);
    // A line that continues the one before it, or a space before the colon, is refused as the standard asks.
    if (colon == std::string_view::npos || !isToken(name)) return refuse(BadRequest);
    const std::string_view value = trimmed(line->substr(colon + 1));
    if (std::ranges::any_of(value, [](char c) { return isControl(c) && c != '\t'; }))
      return refuse(BadRequest);
    std::string lowerName(name);
    std::ranges::transform(lowerName, lowerName.begin(), [](unsigned char c) { return std::tolower(c); });
    request_.headers.emplace_back(std::move(lowerName), value);
  }

  // Without exactly one Host, a proxy in front and we could each take the request for another site.
  const auto hosts = std::ranges::count(request_.headers, "host", &Header::first);
  if (hosts > 1 || (hosts == 0 && version != "HTTP/1.0") || (hosts == 1 && !isHost(*request_.header("host"))))
    return refuse(BadRequest);
  request_.persistent = version == "HTTP/1.1" && !listsToken(request_.headers, "connection", "close");

  const Framing stated = framing(request_.headers);
  if (!stated.valid) return refuse(BadRequest);
  statedLength_ = stated.length;
  bytes_.erase(0, end);
  stage_ = Stage::HeadRead;
}

void RequestReader::expectBody(std::size_t length) {
  bodyLength_ = std::min(length, longestBody);
  if (bytes_.size() > bodyLength_) {
    rest_.insert(0, bytes_, bodyLength_);
    bytes_.resize(bodyLength_);
  }
  stage_ = Stage::Body;
  takeBody();
}

void RequestReader::takeBody() {
  if (bytes_.size() < bodyLength_) return;
  request_.body = std::move(bytes_);
  bytes_.clear();
  stage_ = Stage::Done;
}

void RequestReader::refuse(int status) {
  refusal_ = status;
  stage_ = Stage::Refused;
  bytes_.clear();
  bytes_.shrink_to_fit();
}

}  // namespace server
