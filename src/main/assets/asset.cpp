// Lookup in the generated table and decompression of one asset.
#include "asset.hpp"

#include <algorithm>

#include "table_assets.hpp"

namespace korvex::assets {

std::optional<Asset> trouver_asset(std::string_view chemin) {
  const auto table = table_assets();
  const auto entree = std::lower_bound(table.begin(), table.end(), chemin,
                                       [](const EntreeTable& e, std::string_view c) { return e.chemin < c; });
  if (entree == table.end() || entree->chemin != chemin) return std::nullopt;

  std::string corps;
  // The table was written by our own generator: a body that does not decode is a broken build.
  if (!decompresser(*entree, corps)) return std::nullopt;
  return Asset{std::move(corps), type_media(chemin)};
}

}  // namespace korvex::assets
