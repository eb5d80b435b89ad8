// The desktop's opener: which program, with which arguments, started detached and reaped.
#include "ouverture_posix.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "commandes_fichiers.hpp"
#include "dossier_temporaire.hpp"

namespace korvex {
namespace {

using essais::DossierTemporaire;
namespace fs = std::filesystem;

// Creates the parent folders first, so a test can name a PATH folder that does not exist yet. With
// executable false the file can be read and written but has no execute bit: a candidate that is
// present under the right name and still must not be chosen.
void programme(const fs::path& chemin, const std::string& script, bool executable = true) {
  fs::create_directories(chemin.parent_path());
  essais::ecrire_fichier(chemin, script);
  fs::permissions(chemin, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

// PATH is the only variable given, so the search for an opener depends on the folders a test
// builds and not on those of the machine.
EnvironnementFixe chemin_seul(const std::string& path) {
  return EnvironnementFixe(std::map<std::string, std::string>{{"PATH", path}});
}

// Waits for a condition the system brings about, with a generous deadline.
bool attendre(const std::function<bool()>& condition) {
  // The steady clock keeps the deadline at 20 seconds even if the system's time is changed
  // meanwhile.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Builds one folder per situation and joins them into PATH values, then checks both the argument
// list and the full path of the program picked.
TEST(PreparerOuverture, ChoisitXdgOpenSinonGio) {
  DossierTemporaire d;
  programme(d.chemin() / "deux" / "xdg-open", "");
  programme(d.chemin() / "deux" / "gio", "");
  programme(d.chemin() / "gio" / "gio", "");
  programme(d.chemin() / "inerte" / "xdg-open", "", false);
  fs::create_directories(d.chemin() / "vide");
  const std::string racine = d.texte();
  // The last row sets the priority: gio's folder comes first in PATH, yet the xdg-open found in
  // "deux" wins, so gio counts only when no folder has a usable xdg-open. That row's empty entry,
  // between the two colons, must not end the search. In the "inerte" row xdg-open lacks its
  // execute bit and is passed over.
  const struct {
    std::string path;
    std::vector<std::string> arguments;
    std::string executable;
  } cas[] = {
      {racine + "/deux", {"xdg-open", "https://wa.me/1"}, racine + "/deux/xdg-open"},
      {racine + "/vide:" + racine + "/gio", {"gio", "open", "https://wa.me/1"}, racine + "/gio/gio"},
      {racine + "/inerte:" + racine + "/gio", {"gio", "open", "https://wa.me/1"}, racine + "/gio/gio"},
      {racine + "/gio::" + racine + "/deux", {"xdg-open", "https://wa.me/1"}, racine + "/deux/xdg-open"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.path);
    auto lancement = preparer_ouverture("https://wa.me/1", chemin_seul(c.path));
    ASSERT_TRUE(lancement.ok()) << lancement.erreur();
    EXPECT_EQ(lancement.valeur().arguments, c.arguments);
    EXPECT_EQ(lancement.valeur().executable, c.executable);
  }
  // With neither program on PATH the result is an error, not a command that would fail later.
  EXPECT_FALSE(preparer_ouverture("https://wa.me/1", chemin_seul(racine + "/vide")).ok());
}

TEST(PreparerOuverture, RefuseUneCibleQuiRessembleAUneOption) {
  const EnvironnementFixe environnement = chemin_seul("/usr/bin:/bin");
  // A leading dash is enough for a refusal, even with a full address behind it, since the opener
  // would read the target as an option. The empty target is refused too.
  for (const char* cible : {"", "-", "--help", "-https://wa.me/1"}) {
    SCOPED_TRACE(cible);
    EXPECT_FALSE(preparer_ouverture(cible, environnement).ok());
  }
}

TEST(OuvreurSysteme, DemarreDetacheSansShellEtNeLaissePasDeZombie) {
  DossierTemporaire d;
  const fs::path sortie = d.chemin() / "sortie";
  // The fake opener writes what it received and how it was started, then ends at once.
  programme(d.chemin() / "bin" / "xdg-open",
            "#!/bin/sh\n"
            "f='" +
                sortie.string() +
                "'\n"
                // Read with builtins first: the shell blocks signals while it waits for a child.
                "while read -r l; do case $l in SigBlk*) m=$l;; esac; done < /proc/$$/status\n"
                "e=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                "{ printf '%s\\n' \"$#\" \"$@\"; echo $$; cut -d' ' -f6 /proc/$$/stat;\n"
                "  echo \"$e\"; echo \"$m\"; } > \"$f.tmp\"\n"
                "mv \"$f.tmp\" \"$f\"\n");
  const EnvironnementFixe environnement = chemin_seul((d.chemin() / "bin").string());
  OuvreurSysteme ouvreur(environnement);

  // A blocked signal here must not stay blocked in the opener.
  sigset_t bloques, avant;
  // The previous mask goes into avant, so the test can put it back exactly as it was.
  sigemptyset(&bloques);
  sigaddset(&bloques, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &bloques, &avant);
  // The space, the semicolon and $(id) would each be split or run by a shell; arriving as one
  // identical argument shows that none stood in between.
  const std::string cible = "https://wa.me/242?text=a b;$(id)";
  auto ouvert = ouvreur.ouvrir(cible);
  // Restored before the first assertion, which would otherwise leave the test's thread with
  // SIGUSR1 blocked on failure.
  pthread_sigmask(SIG_SETMASK, &avant, nullptr);
  ASSERT_TRUE(ouvert.ok()) << ouvert.erreur();

  // The script writes to a ".tmp" file and renames it, so once this name exists its content is
  // complete.
  ASSERT_TRUE(attendre([&] { return fs::exists(sortie); }));
  std::istringstream lignes(essais::lire_fichier(sortie));
  std::vector<std::string> l;
  for (std::string ligne; std::getline(lignes, ligne);) l.push_back(ligne);
  // In order: argument count, the argument, process id, session id, the targets of descriptors 0,
  // 1 and 2, and the mask of blocked signals.
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "1");  // one argument, untouched by any shell
  EXPECT_EQ(l[1], cible);
  EXPECT_EQ(l[3], l[2]);  // leads its own session
  EXPECT_EQ(l[4], "/dev/null");
  EXPECT_EQ(l[5], "/dev/null");
  EXPECT_EQ(l[6], "/dev/null");
  // All zeros means nothing is blocked; an inherited SIGUSR1, usually signal 10, would show as a
  // final 200.
  EXPECT_EQ(l[7], "SigBlk:\t0000000000000000");
  const fs::path processus = "/proc/" + l[2];
  // An ended process keeps its /proc entry until its parent waits for it, so the entry going away
  // proves it was reaped.
  EXPECT_TRUE(attendre([&] { return !fs::exists(processus); })) << "le programme d'ouverture reste un zombie";
}

TEST(OuvreurSysteme, RapporteUnProgrammeQuiNeDemarrePas) {
  DossierTemporaire d;
  // Executable bit set, but no interpreter the system knows: the start itself fails.
  programme(d.chemin() / "bin" / "xdg-open", "#!/chemin/inexistant\n");
  const EnvironnementFixe environnement = chemin_seul((d.chemin() / "bin").string());
  OuvreurSysteme ouvreur(environnement);
  auto ouvert = ouvreur.ouvrir("https://wa.me/1");
  ASSERT_FALSE(ouvert.ok());
  // The file itself exists; the missing interpreter is what makes the start fail with this system
  // message.
  EXPECT_EQ(ouvert.erreur(), "No such file or directory");
}

TEST(OuvreurSysteme, SansFilDeSuiviNeDemarreRienEtLeDit) {
  DossierTemporaire d;
  const fs::path trace = d.chemin() / "lance";
  programme(d.chemin() / "bin" / "xdg-open", "#!/bin/sh\ntouch '" + trace.string() + "'\n");
  const EnvironnementFixe environnement = chemin_seul((d.chemin() / "bin").string());
  // The second argument takes over the starting of the follow-up thread; this one throws as
  // std::thread does when the system has no thread to give.
  OuvreurSysteme ouvreur(environnement, [](std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "fil de suivi");
  });
  // Starts as a success, so the failure checked below can only come from the call.
  Resultat<Rien> ouvert = Rien{};
  ASSERT_NO_THROW(ouvert = ouvreur.ouvrir("https://wa.me/1"));
  ASSERT_FALSE(ouvert.ok());
  // rfind with position 0 tests for a prefix: the exception's text begins with the words given
  // above, and the system's message follows.
  EXPECT_EQ(ouvert.erreur().rfind("fil de suivi", 0), 0u) << ouvert.erreur();
  // A file saved then opened stays saved.
  const EnvironnementFixe profil(std::map<std::string, std::string>{{"USERPROFILE", d.texte()}});
  // The same failing opener is used with Ouverture::Apres, so the save must succeed and return its
  // path although the opening after it cannot.
  auto chemin = enregistrer_fichier_local({"K", "a.pdf", "QUJD", Ouverture::Apres}, profil, ouvreur);
  ASSERT_TRUE(chemin.ok()) << chemin.erreur();
  EXPECT_EQ(essais::lire_fichier(chemin.valeur()), "ABC");
  // Nothing was started, so nothing can be left unreaped.
  EXPECT_FALSE(fs::exists(trace));
}

}  // namespace
}  // namespace korvex
