// Requests that try to reach a file outside the served folder, through real sockets, on Linux
// and under Wine: every one gets 404 "Not Found" and never the secret's bytes, while the real
// files are still served.
#include <cctype>
#include <string>

#include "chemin_relatif.hpp"
#include "chemins.hpp"
#include "partage_outils.hpp"

namespace korvex::essais {
namespace {

using CheminsServis = ServeurEssai;

// Percent-encodes every byte outside the unreserved set, "/" included.
std::string encoder(std::string_view texte) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string code;
  for (const char c : texte) {
    // char may be signed: a byte such as 0xC3 would then be negative, which isalnum does not allow
    // and which would index before the start of hex.
    const auto octet = static_cast<unsigned char>(c);
    if (std::isalnum(octet) || c == '-' || c == '_' || c == '.' || c == '~') {
      code.push_back(c);
    } else {
      code += '%';
      // The high half comes first: a backslash, 0x5C, becomes "%5C".
      code.push_back(hex[octet >> 4]);
      code.push_back(hex[octet & 15]);
    }
  }
  return code;
}

// Restores the working folder however the test ends.
class DossierCourant {
 public:
  // The old folder is stored before the body changes it, so a failed change throws without
  // anything to undo.
  explicit DossierCourant(const std::filesystem::path& nouveau) : ancien_(std::filesystem::current_path()) {
    std::filesystem::current_path(nouveau);
  }
  // Uses the overload with an error code because a destructor must not throw. It runs when the
  // test body ends, before the fixture is destroyed; Windows would not delete a temporary folder
  // that is still the working folder.
  ~DossierCourant() {
    std::error_code erreur;
    std::filesystem::current_path(ancien_, erreur);
  }
  // A copy would restore the folder a second time, at a moment nobody expects.
  DossierCourant(const DossierCourant&) = delete;
  DossierCourant& operator=(const DossierCourant&) = delete;

 private:
  std::filesystem::path ancien_;
};

TEST_F(CheminsServis, AucunFichierHorsDuDossierServi) {
  // Only Windows reads "C:" as a root name; elsewhere it is an ordinary folder name.
  const bool windows = std::filesystem::path("C:/").has_root_name();
  pages.ecrire("secret.txt", "secret");
  // On Windows a drive-relative name ("C:secret.txt") is read from the drive's working folder.
  const DossierCourant courant(pages.chemin());
  if (windows) ecrire_fichier("C:/secret.txt", "secret");
  const auto absolu = (pages.chemin() / "secret.txt").lexically_normal();
  const auto u8_generique = absolu.generic_u8string();
  // The UTF-8 text is made of char8_t, so it is copied byte by byte into a plain string.
  const std::string generique(u8_generique.begin(), u8_generique.end());
  auto preferee = absolu;
  // Gives the same path with the system's own separators: backslashes on Windows, no change on
  // Linux.
  const auto natif = texte_chemin(preferee.make_preferred());

  // Several of these lead to the real app.js by another spelling, such as "/assets/./app.js" or
  // "/assets/app.js.", and are refused rather than tidied up. The others use drives, network
  // shares, encoded parents, streams, device names and characters Windows forbids. "%C2%B9" is a
  // superscript one, which Windows also accepts as the digit in a device name.
  const std::string refuses[] = {
      "/C:/secret.txt",
      "/C:%5Csecret.txt",
      "/C:secret.txt",
      "/c:/windows/win.ini",
      "/" + generique,
      "/" + encoder(generique),
      "/" + encoder(natif),
      "/%5C%5C127.0.0.1%5Cc%24%5Csecret.txt",
      "/%5C%5Chost%5Cshare%5Cf.txt",
      "/%5Csecret.txt",
      "/%5C..%5Csecret.txt",
      "/assets%5C..%5C..%5Csecret.txt",
      "/assets/..%5C..%5Csecret.txt",
      "/assets%5Capp.js",
      "/assets%2F%2E%2E%2F%2E%2E%2Fsecret.txt",
      "/assets/%2e%2e/%2e%2e/secret.txt",
      "/%2E%2E/secret.txt",
      "/./assets/app.js",
      "/assets/./app.js",
      "/assets//app.js",
      "/assets/app.js.",
      "/assets/app.js%20",
      "/assets/app.js::$DATA",
      "/assets/app.js:flux",
      "/nul.txt",
      "/assets/CON.js",
      "/assets/com1.js",
      "/assets/lpt%C2%B9.js",
      "/assets/a%3Cb.js",
      "/assets/a%7Cb.js",
      "/assets/a%2Ab.js",
      "/assets/a%3Fb.js",
      "/assets/a%00.js",
      "/assets/a%01b.js",
  };
  for (const auto& cible : refuses) {
    SCOPED_TRACE(cible);
    const auto reponse = appeler("GET", cible);
    EXPECT_EQ(reponse.code, 404);
    EXPECT_EQ(reponse.corps, "Not Found");
  }

  // The counterpart: a doubled slash is tolerated at the very start, though not inside the path,
  // and "%61" is decoded to "a" before the file is looked up.
  const struct {
    std::string cible, corps;
  } servis[] = {
      {"/assets/app.js", "console.log(1);"},
      {"//assets/app.js", "console.log(1);"},
      {"/assets/%61pp.js", "console.log(1);"},
      {"/index.html", "<html><head><title>K</title></head><body></body></html>"},
  };
  for (const auto& c : servis) {
    SCOPED_TRACE(c.cible);
    const auto reponse = appeler("GET", c.cible);
    EXPECT_EQ(reponse.code, 200);
    EXPECT_EQ(reponse.corps, c.corps);
  }
  // This file lies outside the temporary folder, so nothing else removes it. A failed EXPECT above
  // does not leave the test, so this line is still reached.
  if (windows) std::filesystem::remove("C:/secret.txt");
}

TEST(CheminRelatif, RefuseCeQueLUnDesSystemesLitAutrement) {
  // The same answers are expected on each system. A device name counts up to the first dot and
  // without trailing spaces, hence "AUX.tar.gz" and "Con .txt" are refused; COM10, CONSOLE and
  // nulle only begin like one and pass. Two dots matter only as a whole segment.
  const struct {
    std::string_view chemin;
    bool accepte;
  } cas[] = {
      {"assets/app.js", true},
      {"index.html", true},
      {"medias/logos/logo korvex.png", true},
      {"a..b.js", true},  // a name, not a parent
      {"", false},
      {"/etc/passwd", false},
      {"C:/x", false},
      {"C:x", false},
      {"c:", false},
      {"\\\\host\\share\\f", false},
      {"\\f", false},
      {"a\\b", false},
      {"a/../../b", false},
      {"..", false},
      {".", false},
      {"a//b", false},
      {"a/", false},
      {"a/b.", false},
      {"a/b ", false},
      {"a:b", false},
      {"CON", false},
      {"con.txt", false},
      {"Con .txt", false},
      {"AUX.tar.gz", false},
      {"COM9", false},
      {"COM\xC2\xB2.js", false},
      {"LPT0.log", false},
      {"CONIN$", false},
      {"COM10", true},
      {"CONSOLE.txt", true},
      {"nulle.txt", true},
      {"a\x1F", false},
      {"a\"b", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.chemin));
    EXPECT_EQ(chemin_relatif_sur(c.chemin).has_value(), c.accepte);
  }
}

}  // namespace
}  // namespace korvex::essais
