// Build tool: reads every file of the application's build folder, compresses each with brotli
// (or zlib, for a system without brotli) and writes the C++ table of the assets, keyed by
// absolute path and sorted for lookup. It runs on the build machine, also for a Windows build.
// Usage: korvex-generateur-assets <dist folder> <output .cpp> [brotli | zlib]
#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Fichier {
  std::string chemin;  // "/assets/index.js"
  std::string contenu;
  std::string compresse;
};

enum class Codec { Brotli, Zlib };

bool lire(const fs::path& chemin, std::string& contenu) {
  std::ifstream flux(chemin, std::ios::binary);
  if (!flux) return false;
  std::ostringstream tampon;
  tampon << flux.rdbuf();
  contenu = tampon.str();
  return static_cast<bool>(flux) || flux.eof();
}

bool compresser_zlib(const std::string& entree, std::string& sortie) {
  uLongf taille = ::compressBound(static_cast<uLong>(entree.size()));
  sortie.assign(taille, '\0');
  const int etat = ::compress2(reinterpret_cast<Bytef*>(sortie.data()), &taille,
                               reinterpret_cast<const Bytef*>(entree.data()), static_cast<uLong>(entree.size()), 9);
  sortie.resize(taille);
  return etat == Z_OK;
}

bool compresser_brotli(const std::string& entree, std::string& sortie) {
  std::size_t taille = BrotliEncoderMaxCompressedSize(entree.size());
  if (taille == 0) taille = entree.size() + 1024;
  sortie.assign(taille, '\0');
  const bool ok = BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, entree.size(),
                                        reinterpret_cast<const std::uint8_t*>(entree.data()), &taille,
                                        reinterpret_cast<std::uint8_t*>(sortie.data()));
  sortie.resize(taille);
  return ok;
}

// Octal escapes always stop after three digits, unlike hexadecimal ones.
void ecrire_litteral(std::ostream& sortie, const std::string& octets) {
  constexpr std::size_t par_ligne = 96;
  for (std::size_t debut = 0; debut < octets.size(); debut += par_ligne) {
    sortie << "    \"";
    for (std::size_t i = debut; i < std::min(octets.size(), debut + par_ligne); ++i) {
      const auto c = static_cast<unsigned char>(octets[i]);
      if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
        sortie << static_cast<char>(c);
      } else {
        sortie << '\\' << static_cast<char>('0' + (c >> 6)) << static_cast<char>('0' + ((c >> 3) & 7))
               << static_cast<char>('0' + (c & 7));
      }
    }
    sortie << "\"\n";
  }
}

std::string source_table(const std::vector<Fichier>& fichiers) {
  std::ostringstream sortie;
  sortie << "// Generated at build time from the application's build folder: do not edit.\n"
            "#include \"table_assets.hpp\"\n\nnamespace korvex::assets {\nnamespace {\n\n";
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    sortie << "// " << fichiers[i].chemin << "\nconstexpr char compresse_" << i << "[] =\n";
    ecrire_litteral(sortie, fichiers[i].compresse);
    sortie << "    \"\";\n\n";
  }
  sortie << "constexpr EntreeTable entrees[] = {\n";
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    sortie << "    {\"" << fichiers[i].chemin << "\", compresse_" << i << ", " << fichiers[i].compresse.size() << ", "
           << fichiers[i].contenu.size() << "},\n";
  }
  sortie << "};\n\n}  // namespace\n\nstd::span<const EntreeTable> table_assets() { return entrees; }\n\n"
            "}  // namespace korvex::assets\n";
  return sortie.str();
}

// A path becomes a C++ string literal as it is: refuse what would need escaping.
bool chemin_simple(const std::string& chemin) {
  return std::ranges::all_of(chemin, [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string codec_demande = argc == 4 ? argv[3] : "brotli";
  if ((argc != 3 && argc != 4) || (codec_demande != "brotli" && codec_demande != "zlib")) {
    std::cerr << "usage : " << argv[0] << " <dossier dist> <fichier .cpp> [brotli | zlib]\n";
    return 2;
  }
  const Codec codec = codec_demande == "zlib" ? Codec::Zlib : Codec::Brotli;
  const fs::path dist = argv[1];
  const fs::path cible = argv[2];
  std::error_code erreur;
  if (!fs::is_regular_file(dist / "index.html", erreur)) {
    std::cerr << "Génération des assets impossible : " << (dist / "index.html").string()
              << " introuvable (lancez npm run build)\n";
    return 1;
  }

  std::vector<Fichier> fichiers;
  for (const auto& entree : fs::recursive_directory_iterator(dist)) {
    if (!entree.is_regular_file()) continue;
    Fichier fichier;
    fichier.chemin = "/" + entree.path().lexically_relative(dist).generic_string();
    if (!chemin_simple(fichier.chemin)) {
      std::cerr << "Génération des assets impossible : nom de fichier non pris en charge : " << fichier.chemin << '\n';
      return 1;
    }
    if (!lire(entree.path(), fichier.contenu) ||
        !(codec == Codec::Zlib ? compresser_zlib(fichier.contenu, fichier.compresse)
                               : compresser_brotli(fichier.contenu, fichier.compresse))) {
      std::cerr << "Génération des assets impossible : " << entree.path().string() << '\n';
      return 1;
    }
    fichiers.push_back(std::move(fichier));
  }
  std::ranges::sort(fichiers, {}, &Fichier::chemin);

  const auto source = source_table(fichiers);
  // Rewrite only on change, so an unchanged interface does not recompile the table.
  std::string ancienne;
  if (fs::exists(cible, erreur) && lire(cible, ancienne) && ancienne == source) return 0;
  fs::create_directories(cible.parent_path(), erreur);
  std::ofstream sortie(cible, std::ios::binary | std::ios::trunc);
  sortie << source;
  if (!sortie.flush()) {
    std::cerr << "Génération des assets impossible : écriture de " << cible.string() << '\n';
    return 1;
  }
  return 0;
}
