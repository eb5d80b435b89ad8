// Lookup in the generated table and brotli decompression of one asset.
#include "asset.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstdint>

#include "table_assets.hpp"

namespace korvex::assets {

std::optional<Asset> trouver_asset(std::string_view chemin) {
  const auto table = table_assets();
  const auto entree = std::lower_bound(table.begin(), table.end(), chemin,
                                       [](const EntreeTable& e, std::string_view c) { return e.chemin < c; });
  if (entree == table.end() || entree->chemin != chemin) return std::nullopt;

  std::string corps(entree->taille, '\0');
  std::size_t taille = corps.size();
  const auto etat =
      BrotliDecoderDecompress(entree->taille_brotli, reinterpret_cast<const std::uint8_t*>(entree->brotli), &taille,
                              reinterpret_cast<std::uint8_t*>(corps.data()));
  // The table was written by our own generator: a body that does not decode is a broken build.
  if (etat != BROTLI_DECODER_RESULT_SUCCESS || taille != entree->taille) return std::nullopt;
  return Asset{std::move(corps), type_media(chemin)};
}

}  // namespace korvex::assets
