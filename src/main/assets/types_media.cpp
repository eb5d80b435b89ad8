// Media types of the served files, by the lower-cased end of the name.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "asset.hpp"

namespace korvex::assets {
namespace {

// Keys are lower case and carry no dot, because type_media lower-cases the ending and compares it
// whole. The size must follow the rows: an extra row fails to compile, while a missing one leaves
// an empty pair at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> types_par_extension{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json; charset=utf-8"},
    {"map", "application/json; charset=utf-8"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"gif", "image/gif"},
    {"ico", "image/x-icon"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"ttf", "font/ttf"},
    {"wasm", "application/wasm"},
}};

}  // namespace

std::string_view type_media(std::string_view chemin) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  const auto nom = chemin.substr(chemin.rfind('/') + 1);
  const auto point = nom.rfind('.');
  if (point == std::string_view::npos) return "application/octet-stream";
  // Only the text after the last dot counts: "app.js.map" gives "map".
  std::string extension(nom.substr(point + 1));
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [ext, type] : types_par_extension) {
    if (ext == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace korvex::assets
