// Replacing a file on Windows: UTF-16 names kept whole, the old content kept on failure, a
// private file readable by its owner only, and a file another program holds waited for.
#include "fichiers_windows.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <thread>

#include "dossier_temporaire.hpp"
#include "fichier_prive.hpp"

namespace korvex {
namespace {

using essais::contenu_dossier;
using essais::lire_fichier;

TEST(RemplacerFichierWindows, GardeLesNomsAccentues) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"Re\u00e7u S\u00e9n\u00e9.pdf";
  ASSERT_TRUE(remplacer_fichier(chemin, "ancien", Lecture::Tous));
  ASSERT_TRUE(remplacer_fichier(chemin, "%PDF-", Lecture::Tous));
  EXPECT_EQ(lire_fichier(chemin), "%PDF-");
  // Only the one file: no temporary file left, the name not mangled by a code page.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin()), {}), 1);
  EXPECT_EQ(std::filesystem::directory_iterator(dossier.chemin())->path().filename().wstring(),
            L"Re\u00e7u S\u00e9n\u00e9.pdf");
}

TEST(RemplacerFichierWindows, UnEchecLaisseLAncienFichier) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"a.csv";
  ASSERT_TRUE(remplacer_fichier(chemin, "ABC", Lecture::Tous));
  // A folder of that name cannot be replaced by a file.
  std::filesystem::create_directory(dossier.chemin() / L"b");
  const auto echec = remplacer_fichier(dossier.chemin() / L"b", "xyz", Lecture::Tous);
  EXPECT_FALSE(echec.ok());
  EXPECT_FALSE(echec.ok() ? true : echec.erreur().empty());
  EXPECT_EQ(lire_fichier(chemin), "ABC");
  EXPECT_EQ(contenu_dossier(dossier.chemin()), (std::vector<std::string>{"a.csv", "b"}));
}

TEST(RemplacerFichierWindows, UnFichierPriveNEstLisibleQueParSonProprietaire) {
  essais::DossierTemporaire dossier;
  ASSERT_TRUE(remplacer_fichier(dossier.chemin() / L"etat.json", "{}", Lecture::Proprietaire));
  EXPECT_TRUE(essais::lisible_par_le_proprietaire_seul(dossier.chemin() / L"etat.json"));
  ASSERT_TRUE(remplacer_fichier(dossier.chemin() / L"doc.pdf", "%PDF-", Lecture::Tous));
  EXPECT_FALSE(essais::lisible_par_le_proprietaire_seul(dossier.chemin() / L"doc.pdf"));
}

// Holds a file open without sharing, as a viewer or an antivirus does, from its own thread,
// until told to let go.
class Detenteur {
 public:
  explicit Detenteur(const std::filesystem::path& chemin) {
    std::promise<bool> tenu;
    auto ouvert = tenu.get_future();
    fil_ = std::thread([this, chemin, tenu = std::move(tenu)]() mutable {
      const HANDLE fichier =
          ::CreateFileW(chemin.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      tenu.set_value(fichier != INVALID_HANDLE_VALUE);
      lacher_.get_future().wait();
      if (fichier != INVALID_HANDLE_VALUE) ::CloseHandle(fichier);
      lache_.set_value();
    });
    tient_ = ouvert.get();
  }
  ~Detenteur() {
    lacher();
    fil_.join();
  }
  bool tient() const { return tient_; }
  // Returns once the file is closed.
  void lacher() {
    if (lache_demande_) return;
    lache_demande_ = true;
    lacher_.set_value();
    lache_.get_future().wait();
  }

 private:
  std::promise<void> lacher_;
  std::promise<void> lache_;
  bool lache_demande_ = false;
  bool tient_ = false;
  std::thread fil_;
};

TEST(RemplacerFichierWindows, AttendQuUnAutreProgrammeLacheLeFichier) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"Devis 2025-001.pdf";
  ASSERT_TRUE(remplacer_fichier(chemin, "ancien", Lecture::Tous));
  Detenteur detenteur(chemin);
  ASSERT_TRUE(detenteur.tient());
  // Let go as soon as the first attempt has failed and the save waits.
  int attentes = 0;
  const Patience patience{ATTENTE_FICHIER_TENU, [&](std::chrono::milliseconds duree) {
                            if (attentes++ == 0) detenteur.lacher();
                            attendre_systeme(duree);
                          }};
  const auto ecrit = remplacer_fichier(chemin, "%PDF-nouveau", Lecture::Tous, patience);
  ASSERT_TRUE(ecrit.ok()) << ecrit.erreur();
  EXPECT_EQ(attentes, 1);
  EXPECT_EQ(lire_fichier(chemin), "%PDF-nouveau");
  EXPECT_EQ(contenu_dossier(dossier.chemin()), std::vector<std::string>{"Devis 2025-001.pdf"});
}

TEST(RemplacerFichierWindows, UnFichierTenuTropLongtempsDonneLErreurEtResteEntier) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"liste.csv";
  ASSERT_TRUE(remplacer_fichier(chemin, "ancien", Lecture::Tous));
  Detenteur detenteur(chemin);
  ASSERT_TRUE(detenteur.tient());
  // The save's own patience, with the system's waits: held past it, the error comes back.
  const auto debut = std::chrono::steady_clock::now();
  const auto ecrit = remplacer_fichier(chemin, "nouveau", Lecture::Tous);
  const auto duree = std::chrono::steady_clock::now() - debut;
  detenteur.lacher();
  ASSERT_FALSE(ecrit.ok());
  EXPECT_FALSE(ecrit.erreur().empty());
  // The system's clock ticks by about 16 ms.
  EXPECT_GE(duree, ATTENTE_FICHIER_TENU - std::chrono::milliseconds(20));
  EXPECT_EQ(lire_fichier(chemin), "ancien");
  EXPECT_EQ(contenu_dossier(dossier.chemin()), std::vector<std::string>{"liste.csv"});
}

// A folder at the name refuses for good: the error comes at once. (Wine, unlike Windows, lets a
// rename replace a read-only file, so that other lasting refusal is not tried here.)
TEST(RemplacerFichierWindows, UnRefusDurableNEstPasAttendu) {
  essais::DossierTemporaire dossier;
  const auto chemin = dossier.chemin() / L"b.pdf";
  std::filesystem::create_directory(chemin);
  int attentes = 0;
  const Patience patience{ATTENTE_FICHIER_TENU, [&](std::chrono::milliseconds) { ++attentes; }};
  EXPECT_FALSE(remplacer_fichier(chemin, "xyz", Lecture::Tous, patience).ok());
  EXPECT_EQ(attentes, 0);
  EXPECT_EQ(contenu_dossier(dossier.chemin()), std::vector<std::string>{"b.pdf"});
}

}  // namespace
}  // namespace korvex
