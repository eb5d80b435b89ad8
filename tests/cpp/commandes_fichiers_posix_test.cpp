// Saving a file where Linux alone can show the fault: a link at the name (Wine makes no
// links), and a disk that refuses the write (a size limit fails it as a full disk would).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "enregistrement_essai.hpp"

namespace korvex {
namespace {

using essais::contenu_dossier;
using essais::lire_fichier;

TEST_F(Enregistrement, UnLienAuNomDuFichierNEstJamaisSuivi) {
  OuvreurEnregistreur ouvreur;
  const auto ailleurs = base_.chemin() / "ailleurs.pdf";
  essais::ecrire_fichier(ailleurs, "intact");
  std::filesystem::create_directories(documents_ / "K");
  std::filesystem::create_symlink(ailleurs, documents_ / "K" / "lien.pdf");

  auto chemin = enregistrer_fichier_local({"K", "lien.pdf", "QUJD", Ouverture::Non}, environnement_, ouvreur);
  ASSERT_TRUE(chemin.ok()) << chemin.erreur();
  EXPECT_EQ(lire_fichier(ailleurs), "intact");
  EXPECT_FALSE(std::filesystem::is_symlink(documents_ / "K" / "lien.pdf"));
  EXPECT_EQ(lire_fichier(documents_ / "K" / "lien.pdf"), "ABC");
}

// Files larger than the limit fail with EFBIG, as a full disk would fail the write.
class LimiteTailleFichier {
 public:
  explicit LimiteTailleFichier(rlim_t octets) {
    ::getrlimit(RLIMIT_FSIZE, &avant_);
    signal_avant_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{octets, avant_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteTailleFichier() {
    ::setrlimit(RLIMIT_FSIZE, &avant_);
    std::signal(SIGXFSZ, signal_avant_);
  }

 private:
  rlimit avant_{};
  void (*signal_avant_)(int) = SIG_DFL;
};

TEST_F(Enregistrement, UneEcritureQuiEchoueGardeLeFichierPrecedent) {
  OuvreurEnregistreur ouvreur;
  ASSERT_TRUE(enregistrer_fichier_local({"K", "a.csv", "QUJD", Ouverture::Apres}, environnement_, ouvreur));
  ouvreur.cibles.clear();
  const std::string grand(6000, 'A');  // 4 500 bytes once decoded
  Resultat<std::string> chemin = Erreur{""};
  {
    LimiteTailleFichier limite(1024);
    chemin = enregistrer_fichier_local({"K", "a.csv", grand, Ouverture::Apres}, environnement_, ouvreur);
  }
  ASSERT_FALSE(chemin.ok());
  EXPECT_EQ(chemin.erreur(), "Écriture fichier impossible : File too large");
  EXPECT_EQ(lire_fichier(documents_ / "K" / "a.csv"), "ABC");
  EXPECT_EQ(contenu_dossier(documents_ / "K"), std::vector<std::string>{"a.csv"});
  EXPECT_TRUE(ouvreur.cibles.empty());
}

}  // namespace
}  // namespace korvex
