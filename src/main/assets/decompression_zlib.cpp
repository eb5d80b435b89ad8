/*
 * The zlib form of decompresser: the recorded size bounds the output, and success also requires
 * that exactly that many bytes came out.
 */
#include <zlib.h>

#include "table_assets.hpp"

namespace korvex::assets {

bool decompresser(const EntreeTable& entree, std::string& corps) {
  corps.assign(entree.taille, '\0');
  uLongf taille = static_cast<uLongf>(corps.size());
  const int etat =
      ::uncompress(reinterpret_cast<Bytef*>(corps.data()), &taille, reinterpret_cast<const Bytef*>(entree.compresse),
                   static_cast<uLong>(entree.taille_compressee));
  return etat == Z_OK && taille == entree.taille;
}

}  // namespace korvex::assets
