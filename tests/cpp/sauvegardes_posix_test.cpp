// Automatic backups where Linux alone can show the fault: the key's file mode, and a disk that
// refuses the write (a size limit fails it as a full disk would).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "commandes_sauvegardes.hpp"
#include "dossier_temporaire.hpp"

namespace korvex {
namespace {

TEST(SauvegardesPosix, LeFichierDeLaCleNEstLisibleQueParSonProprietaire) {
  essais::DossierTemporaire donnees;
  ASSERT_TRUE(enregistrer_cle_sauvegarde(donnees.chemin(), "{\"cle\":\"AAEC\"}"));
  struct stat etat {};
  ASSERT_EQ(::stat(chemin_cle_sauvegarde(donnees.chemin()).c_str(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600);
}

TEST(SauvegardesPosix, UnDisquePleinEstDitEtNeLaisseNiFichierNiTemporaire) {
  essais::DossierTemporaire base;
  const EnvironnementFixe environnement{{{"USERPROFILE", base.texte()}}};
  ASSERT_TRUE(ecrire_sauvegarde_auto(environnement, "a.korvex.json", "QUJD"));
  const std::string grand(6000, 'A');  // 4 500 bytes once decoded
  rlimit avant{};
  ::getrlimit(RLIMIT_FSIZE, &avant);
  const auto signal_avant = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limite{1024, avant.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limite);
  auto ecrite = ecrire_sauvegarde_auto(environnement, "b.korvex.json", grand);
  ::setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, signal_avant);

  ASSERT_FALSE(ecrite.ok());
  EXPECT_EQ(ecrite.erreur(), "Écriture fichier impossible : File too large");
  auto liste = lister_sauvegardes_auto(environnement);
  ASSERT_TRUE(liste.ok());
  ASSERT_EQ(liste.valeur().size(), 1u);
  EXPECT_EQ(liste.valeur()[0].nom, "a.korvex.json");
  EXPECT_EQ(essais::contenu_dossier(dossier_sauvegardes(environnement)), std::vector<std::string>{"a.korvex.json"});
}

}  // namespace
}  // namespace korvex
