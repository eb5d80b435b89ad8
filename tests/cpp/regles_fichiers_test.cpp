// Name cleaning, base64 reading and the address allow-list, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base64.hpp"
#include "liens.hpp"
#include "nettoyage_nom.hpp"

namespace korvex {
namespace {

// The fallback is part of the case because files and folders have different ones; it replaces the
// whole name, not just the part that was refused.
struct CasNom {
  std::string entree;
  std::string_view defaut;
  std::string attendu;
};

TEST(NettoyageNom, SuitLesQuatreEtapes) {
  // In the first row the slashes become "_" and the outer dots go, leaving "_.._evil.exe", whose
  // inner ".." brings the fallback. Device names are matched without regard to case on the part
  // before the first dot, trailing spaces ignored: "Com1 .csv" and "lpt9.tar.gz" fall back. That
  // part must match whole, so "CONSOLE.pdf" and "COM10.pdf" are kept.
  const CasNom cas[] = {
      {"../../evil.exe", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},  // still holds ".." once cleaned
      {"rapport été 2024.pdf", FICHIER_PAR_DEFAUT, "rapport _t_ 2024.pdf"},
      {".cache.", FICHIER_PAR_DEFAUT, "cache"},
      {"    ", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"KORVEX Siphonix", DOSSIER_PAR_DEFAUT, "KORVEX Siphonix"},
      {"", DOSSIER_PAR_DEFAUT, "KORVEX"},
      {"...", DOSSIER_PAR_DEFAUT, "KORVEX"},
      {"a..b.pdf", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"facture_N-12.v2.pdf", FICHIER_PAR_DEFAUT, "facture_N-12.v2.pdf"},
      {"/etc/passwd", FICHIER_PAR_DEFAUT, "_etc_passwd"},
      {"C:\\Windows\\x.pdf", FICHIER_PAR_DEFAUT, "C__Windows_x.pdf"},
      {"\U0001F4C4 reçu.pdf", FICHIER_PAR_DEFAUT, "_ re_u.pdf"},  // one "_" per character, whatever its bytes
      {"\ttab.pdf\n", FICHIER_PAR_DEFAUT, "_tab.pdf_"},           // other white space is replaced, not trimmed
      {"  . devis .  ", FICHIER_PAR_DEFAUT, " devis "},           // spaces trimmed before the dots
      {"\xFF\xFEx.pdf", FICHIER_PAR_DEFAUT, "__x.pdf"},           // stray bytes count one each
      {"$(rm -rf ~).pdf", FICHIER_PAR_DEFAUT, "__rm -rf __.pdf"},
      // Names that Windows opens as a device, or as the folder itself, whatever the system.
      {"CON.pdf", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"nul", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"Com1 .csv", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"lpt9.tar.gz", FICHIER_PAR_DEFAUT, "document-korvex.pdf"},
      {"AUX", DOSSIER_PAR_DEFAUT, "KORVEX"},
      {". . .", DOSSIER_PAR_DEFAUT, "KORVEX"},
      {"a.pdf:flux", FICHIER_PAR_DEFAUT, "a.pdf_flux"},
      {"C:relatif.pdf", FICHIER_PAR_DEFAUT, "C_relatif.pdf"},
      {"CONSOLE.pdf", FICHIER_PAR_DEFAUT, "CONSOLE.pdf"},
      {"COM10.pdf", FICHIER_PAR_DEFAUT, "COM10.pdf"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entree);
    EXPECT_EQ(nettoyer_nom(c.entree, c.defaut), c.attendu);
  }
}

// Expected bytes are held in a std::string because some contain zero bytes, which would end a C
// string early.
struct CasBase64 {
  std::string entree;
  std::string attendu;
};

TEST(LectureBase64, LitLeTexteAvecIndulgence) {
  // "A" stands for six zero bits, so 76 of them make 19 groups of four, or 57 zero bytes. Two such
  // lines give the 114 bytes expected below.
  const std::string ligne76(76, 'A');
  // Unpadded endings follow from the bit count. "RA" carries 12 bits: one byte, "D", and four bits
  // dropped. "REU" carries 18 bits: two bytes, "DE". A single "R" has only six bits and yields no
  // byte.
  const CasBase64 cas[] = {
      {"QUJD", "ABC"},
      {"QUJD====garbage", "ABC"},  // everything after the first "=" is ignored
      {"QUJDRA==", "ABCD"},
      {"QUJDRA", "ABCD"},  // missing padding
      {"QUJDREU", "ABCDE"},
      {"QUJDR", "ABC"},  // a lone sixth of a byte gives nothing
      {"", ""},
      {"=QUJD", ""},
      {" Q U\tJ\nD\r\f", "ABC"},
      {ligne76 + "\r\n" + ligne76 + "\n", std::string(114, '\0')},
      {"+/+/", "\xFB\xFF\xBF"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entree);
    auto lu = lire_base64(c.entree);
    ASSERT_TRUE(lu.ok()) << lu.erreur();
    EXPECT_EQ(lu.valeur(), c.attendu);
  }
}

TEST(LectureBase64, RefuseToutAutreCaractere) {
  // The "-" and "_" of the URL alphabet are refused, and so is \v, although \f is skipped as white
  // space above. The last entry needs its explicit length: built from the pointer alone it would
  // stop at the zero byte and become "QU", which is readable.
  for (const std::string& entree :
       std::vector<std::string>{"QU-D", "QU_D", "QUJD\v", "QUJ.", "QUJDé", std::string("QU\0D", 4)}) {
    SCOPED_TRACE(entree);
    auto lu = lire_base64(entree);
    ASSERT_FALSE(lu.ok());
    EXPECT_EQ(lu.erreur(), "Caractère base64 invalide");
  }
}

TEST(LectureBase64, RendChaqueOctet) {
  std::string octets;
  // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
  // loop would not end.
  for (int i = 0; i < 256; ++i) octets.push_back(static_cast<char>(i));
  // Written by the reference alphabet, three bytes to four characters.
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texte;
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    std::uint32_t groupe = 0;
    // 256 is 85 groups of three plus one byte, so the last pass has n = 1 and the padded ending is
    // covered too.
    const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
    for (std::size_t j = 0; j < 3; ++j) {
      // The cast to unsigned char matters for bytes from 0x80 up: where char is signed they would
      // be sign-extended and overwrite the bits already in the group.
      groupe = (groupe << 8) | (j < n ? static_cast<unsigned char>(octets[i + j]) : 0);
    }
    // n bytes need n + 1 characters, hence j <= n. The last byte, 0xFF, makes the group 0xFF0000,
    // whose first two sextets are 63 and 48, giving "/w==".
    for (std::size_t j = 0; j < 4; ++j) texte.push_back(j <= n ? alphabet[(groupe >> (18 - 6 * j)) & 63] : '=');
  }
  auto lu = lire_base64(texte);
  ASSERT_TRUE(lu.ok());
  EXPECT_EQ(lu.valeur(), octets);
}

TEST(ListeAdresses, OuvreSeulementWhatsAppEtLesPagesDuFabricant) {
  const struct {
    const char* adresse;
    bool autorisee;
  } cas[] = {
      {"https://wa.me/242060000000?text=Bonjour%20%C3%A9quipe", true},
      {"https://wa.me/", true},
      {"https://www.korvex.example/aide", true},
      {"https://www.korvex.example/", true},
      {"HTTPS://wa.me/242", false},
      {"https://WA.ME/242", false},
      {"http://wa.me/242", false},
      {"https://wa.me", false},
      {"https://wa.me.evil.example/", false},
      {"https://www.korvex.example.evil.example/", false},
      {"https://www.korvex.example", false},
      {"https://korvex.example/", false},
      {"file:///etc/passwd", false},
      {"-https://wa.me/", false},
      {"https://wa.me/242 --help", false},
      {"https://wa.me/242\n", false},
      {"", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.adresse);
    EXPECT_EQ(adresse_autorisee(c.adresse), c.autorisee);
  }
}

}  // namespace
}  // namespace korvex
