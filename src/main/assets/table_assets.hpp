// The generated table of compressed assets, sorted by path (written at build time from dist/).
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace korvex::assets {

struct EntreeTable {
  std::string_view chemin;
  const char* brotli;
  std::size_t taille_brotli;
  std::size_t taille;
};

std::span<const EntreeTable> table_assets();

}  // namespace korvex::assets
