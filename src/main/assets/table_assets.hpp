// The generated table of compressed assets, sorted by path (written at build time from dist/).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvex::assets {

struct EntreeTable {
  std::string_view chemin;
  const char* compresse;
  std::size_t taille_compressee;
  std::size_t taille;
};

std::span<const EntreeTable> table_assets();

// The body of one entry, decompressed with the codec the table was written with (brotli, or
// zlib where the system has no brotli library); false for a body that does not decode.
bool decompresser(const EntreeTable& entree, std::string& corps);

}  // namespace korvex::assets
