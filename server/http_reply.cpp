#include "server/http_reply.h"

namespace server {
namespace {

std::string_view reason(int status) {
  switch (status) {
    case Ok: return "OK";
    case NotModified: return "Not Modified";
    case BadRequest: return "Bad Request";
    case NotFound: return "Not Found";
    case LengthRequired: return "Length Required";
    case PayloadTooLarge: return "Payload Too Large";
    case UriTooLong: return "URI Too Long";
    case UnsupportedType: return "Unsupported Media Type";
    case TooManyRequests: return "Too Many Requests";
    case HeadTooLarge: return "Request Header Fields Too Large";
    default: return "Internal Server Error";
  }
}

}  // namespace

std::string Reply::head(bool closing) const {
  std::string text = "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reason(status)) + "\r\n";
  for (const auto& [name, value] : headers) text.append(name).append(": ").append(value).append("\r\n");
  // A 304 stands for the reply that the client has, so a length here would be taken for that one's.
  if (status != NotModified) text += "Content-Length: " + std::to_string(bodySize()) + "\r\n";
  return text + (closing ? "Connection: close\r\n\r\n" : "\r\n");
}

}  // namespace server
