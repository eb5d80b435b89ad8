/*
 * Decompresses one table entry with brotli into a buffer of its recorded size; `taille` enters as
 * capacity and returns as bytes written, so a shorter body is refused.
 */
#include <brotli/decode.h>

#include <cstdint>

#include "table_assets.hpp"

namespace korvex::assets {

bool decompresser(const EntreeTable& entree, std::string& corps) {
  corps.assign(entree.taille, '\0');
  std::size_t taille = corps.size();
  const auto etat =
      BrotliDecoderDecompress(entree.taille_compressee, reinterpret_cast<const std::uint8_t*>(entree.compresse),
                              &taille, reinterpret_cast<std::uint8_t*>(corps.data()));
  return etat == BROTLI_DECODER_RESULT_SUCCESS && taille == entree.taille;
}

}  // namespace korvex::assets
