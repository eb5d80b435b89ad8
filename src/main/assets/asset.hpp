// The application's files, carried inside the executable: looked up by their absolute path
// ("/index.html", "/assets/…", "/icones/accueil.svg"), given back decompressed with their
// media type. Free of any toolkit, so the window and the sharing server serve the same bytes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvex::assets {

struct Asset {
  std::string corps;
  std::string_view type_media;
};

// The asset at this absolute path, decompressed; nothing when the table has no such file.
// Safe to call from any thread.
std::optional<Asset> trouver_asset(std::string_view chemin);

// The media type that fits the end of a file name; "application/octet-stream" otherwise.
std::string_view type_media(std::string_view chemin);

// The Content-Security-Policy attached to the pages served to the window.
const std::string& politique_securite_contenu();

}  // namespace korvex::assets
