// The command harness as the tests and benchmarks use it: a real process, lines in, lines out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dossier_temporaire.hpp"

namespace korvex {
namespace {

using essais::contenu_dossier;
using essais::DossierTemporaire;
using essais::lire_fichier;
using nlohmann::json;
namespace fs = std::filesystem;

// The code stays -1 when the harness could not be started or did not exit by itself, so a test
// expecting 0 fails in those cases too.
struct Sortie {
  std::vector<std::string> lignes;
  int code = -1;
};

// Runs the harness with exactly these variables, sends the lines, closes its input and
// collects every answer line until it exits.
Sortie executer_harnais(const std::vector<std::string>& entrees, const std::map<std::string, std::string>& variables) {
  // In each pair, 0 is the end to read from and 1 the end to write to.
  int vers_harnais[2], depuis_harnais[2];
  // Close-on-exec keeps the original descriptors out of the harness. If it inherited the write end
  // of its own input, it would never see that input end.
  if (::pipe2(vers_harnais, O_CLOEXEC) != 0 || ::pipe2(depuis_harnais, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made on 0 and 1 do not carry the close-on-exec flag, so these two ends stay open in
  // the harness.
  posix_spawn_file_actions_adddup2(&actions, vers_harnais[0], 0);
  posix_spawn_file_actions_adddup2(&actions, depuis_harnais[1], 1);
  std::vector<std::string> environnement;
  for (const auto& [nom, valeur] : variables) environnement.push_back(nom + "=" + valeur);
  // Pointers into the strings above, taken once they are all in place: a later push_back could
  // move them. The null pointer marks the end of the list.
  std::vector<char*> env;
  for (auto& v : environnement) env.push_back(v.data());
  env.push_back(nullptr);
  std::string programme = KORVEX_COMMANDES;
  char* argv[] = {programme.data(), nullptr};
  pid_t pid = 0;
  // The program is started by its path, without a search in PATH, so a test may change PATH
  // freely. The error comes back as the return value, not in errno.
  const int erreur = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(vers_harnais[0]);
  ::close(depuis_harnais[1]);
  if (erreur != 0) {
    ::close(vers_harnais[1]);
    ::close(depuis_harnais[0]);
    return {};
  }
  // Written from its own thread so a full pipe in either direction cannot block both sides.
  std::thread ecrivain([&] {
    std::string texte;
    // Every entry gets its newline, even an empty one, which reaches the harness as a blank line.
    for (const auto& ligne : entrees) texte += ligne + "\n";
    // A write may take only part of the text, so the rest is sent from where it stopped. Closing
    // the pipe afterwards tells the harness that no more requests will come.
    for (std::size_t fait = 0; fait < texte.size();) {
      const ssize_t n = ::write(vers_harnais[1], texte.data() + fait, texte.size() - fait);
      if (n <= 0) break;
      fait += static_cast<std::size_t>(n);
    }
    ::close(vers_harnais[1]);
  });
  std::string recu;
  char tampon[4096];
  // Reading ends when no write end is left open: the parent closed its own above, and the
  // harness's goes when it exits.
  for (ssize_t n; (n = ::read(depuis_harnais[0], tampon, sizeof tampon)) > 0;) recu.append(tampon, n);
  ::close(depuis_harnais[0]);
  // The thread uses local variables by reference, so it must be finished before this function
  // returns.
  ecrivain.join();
  Sortie sortie;
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  // A harness killed by a signal has no exit code and gives -1.
  sortie.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  std::istringstream flux(recu);
  // The newlines are dropped, and no output at all gives no lines.
  for (std::string ligne; std::getline(flux, ligne);) sortie.lignes.push_back(ligne);
  return sortie;
}

// dump() without indentation writes one line and escapes line breaks inside texts, so a content
// such as "QUJD\r\nRA==" still travels as a single request.
std::string requete(const std::string& commande, const json& arguments) {
  return json{{"commande", commande}, {"arguments", arguments}}.dump();
}

std::string enregistrer(const std::string& nom, const std::string& contenu, bool ouvrir = false) {
  return requete(
      "enregistrer_fichier_local",
      {{"dossierApp", "KORVEX Siphonix"}, {"nomFichier", nom}, {"contenuBase64", contenu}, {"ouvrirApres", ouvrir}});
}

// Answers are compared as text. The JSON library sorts keys by name and adds no spaces, so a
// success reads {"ok":true,"resultat":...} and a failure {"erreur":...,"ok":false}.
std::string ok(const json& resultat) { return json{{"ok", true}, {"resultat", resultat}}.dump(); }
std::string echec(const std::string& erreur) { return json{{"ok", false}, {"erreur", erreur}}.dump(); }

// Starts each test with a fresh temporary folder and variables that all point inside it. The paths
// are only names at this stage: none of the folders exists until the harness or a test creates it,
// which lets tests check that nothing was written.
class Harnais : public ::testing::Test {
 protected:
  // Declared first, because the paths below are built from it in order of declaration.
  DossierTemporaire d_;
  fs::path profil_ = d_.chemin() / "profil";
  fs::path local_ = d_.chemin() / "local";
  fs::path journal_ = d_.chemin() / "ouvertures.jsonl";
  // The whole environment of the harness, not an addition to that of the tests. A test changes
  // this map before calling executer_harnais.
  std::map<std::string, std::string> variables_{{"USERPROFILE", profil_.string()},
                                                {"LOCALAPPDATA", local_.string()},
                                                {"HOME", (d_.chemin() / "maison").string()},
                                                {"PATH", "/usr/bin:/bin"},
                                                {"KORVEX_JOURNAL_OUVERTURES", journal_.string()}};
  fs::path dossier_ = profil_ / "Documents" / "KORVEX Siphonix";

  // One entry for each recorded opening. A journal that was never created counts as no opening.
  std::vector<std::string> ouvertures() const {
    std::istringstream flux(fs::exists(journal_) ? lire_fichier(journal_) : "");
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
    return lignes;
  }
};

// Three saves in one run. "QUJD" decodes to "ABC", and what follows the padding is ignored. The
// name with "../" is replaced by a fixed one. The line break inside the third content is skipped,
// and "RA==" adds "D".
TEST_F(Harnais, EnregistreDansLesDocumentsDuProfil) {
  const auto sortie =
      executer_harnais({enregistrer("rapport.pdf", "QUJD====garbage"), enregistrer("../../evil.exe", "QUJD"),
                        enregistrer("liste.csv", "QUJD\r\nRA==", true)},
                       variables_);
  EXPECT_EQ(sortie.code, 0);
  EXPECT_EQ(sortie.lignes, (std::vector<std::string>{ok((dossier_ / "rapport.pdf").string()),
                                                     ok((dossier_ / "document-korvex.pdf").string()),
                                                     ok((dossier_ / "liste.csv").string())}));
  EXPECT_EQ(lire_fichier(dossier_ / "rapport.pdf"), "ABC");
  EXPECT_EQ(lire_fichier(dossier_ / "document-korvex.pdf"), "ABC");
  EXPECT_EQ(lire_fichier(dossier_ / "liste.csv"), "ABCD");
  // The whole tree is listed, so a file left outside the profile, or a temporary one left behind,
  // would fail the test.
  EXPECT_EQ(contenu_dossier(d_.chemin()),
            (std::vector<std::string>{
                "ouvertures.jsonl", "profil", "profil/Documents", "profil/Documents/KORVEX Siphonix",
                "profil/Documents/KORVEX Siphonix/document-korvex.pdf", "profil/Documents/KORVEX Siphonix/liste.csv",
                "profil/Documents/KORVEX Siphonix/rapport.pdf"}));
  // One entry only, because only the third save asked for its file to be opened.
  EXPECT_EQ(ouvertures(),
            std::vector<std::string>{json::array({"xdg-open", (dossier_ / "liste.csv").string()}).dump()});
}

// The application folder then sits directly under LOCALAPPDATA, without "Documents".
TEST_F(Harnais, SansProfilEnregistreSousLesDonneesLocales) {
  variables_.erase("USERPROFILE");
  const auto sortie = executer_harnais({enregistrer("a.pdf", "QUJD")}, variables_);
  EXPECT_EQ(sortie.lignes, std::vector<std::string>{ok((local_ / "KORVEX Siphonix" / "a.pdf").string())});
  EXPECT_EQ(lire_fichier(local_ / "KORVEX Siphonix" / "a.pdf"), "ABC");
}

// "-" and "_" belong to the URL form of base64 and are refused here. The content is rejected
// before any folder is created, as the empty tree shows.
TEST_F(Harnais, UnContenuInvalideNeCreeRien) {
  const auto sortie = executer_harnais({enregistrer("a.pdf", "QU-D"), enregistrer("b.pdf", "QU_D")}, variables_);
  EXPECT_EQ(sortie.lignes,
            (std::vector<std::string>{echec("Caractère base64 invalide"), echec("Caractère base64 invalide")}));
  EXPECT_TRUE(contenu_dossier(d_.chemin()).empty());
}

TEST_F(Harnais, JournaliseLesAdressesOuvertesSeulement) {
  const std::string refus =
      "Ouverture refusée : seule l'ouverture volontaire de WhatsApp ou des pages officielles KORVEX est autorisée.";
  const auto sortie = executer_harnais({requete("ouvrir_url_externe", {{"url", "https://wa.me/242?text=Bonjour"}}),
                                        requete("ouvrir_url_externe", {{"url", "HTTPS://wa.me/242"}}),
                                        requete("ouvrir_url_externe", {{"url", "http://wa.me/242"}}),
                                        requete("ouvrir_url_externe", {{"url", "https://www.korvex.example/aide"}})},
                                       variables_);
  EXPECT_EQ(sortie.lignes, (std::vector<std::string>{ok(nullptr), echec(refus), echec(refus), ok(nullptr)}));
  EXPECT_EQ(ouvertures(), (std::vector<std::string>{R"(["xdg-open","https://wa.me/242?text=Bonjour"])",
                                                    R"(["xdg-open","https://www.korvex.example/aide"])"}));
}

// PATH holds a single folder with only "gio" in it, so "xdg-open" cannot be found. The command
// then takes the extra word "open" before the address.
TEST_F(Harnais, PrendGioQuandXdgOpenManque) {
  const fs::path bin = d_.chemin() / "bin";
  fs::create_directories(bin);
  // The script fails when run, yet a success is expected: its exit code does not decide the
  // answer.
  essais::ecrire_fichier(bin / "gio", "#!/bin/sh\nexit 1\n");
  fs::permissions(bin / "gio", fs::perms::owner_all);
  variables_["PATH"] = bin.string();
  const auto sortie = executer_harnais({requete("ouvrir_url_externe", {{"url", "https://wa.me/1"}})}, variables_);
  EXPECT_EQ(sortie.lignes, std::vector<std::string>{ok(nullptr)});
  EXPECT_EQ(ouvertures(), std::vector<std::string>{R"(["gio","open","https://wa.me/1"])"});
}

// Eight lines in, eight answers out, in the same order and with exit code 0. A blank line is
// answered as invalid JSON, while an array is valid JSON but not a request. A missing
// "ouvrirApres" is an error rather than false, and -1 is outside the accepted range of "ms".
TEST_F(Harnais, RepondUneLigneParLigneMemeMalFormee) {
  const auto sortie = executer_harnais(
      {"pas du json", "", R"(["enregistrer_fichier_local"])", R"({"commande":"effacer_tout","arguments":{}})",
       R"({"commande":"enregistrer_fichier_local","arguments":{"dossierApp":"K","nomFichier":"a.pdf","contenuBase64":"QUJD"}})",
       R"({"commande":"avancer_horloge","arguments":{"ms":60000}})",
       R"({"commande":"avancer_horloge","arguments":{"ms":-1}})", R"({"commande":"avancer_horloge"})"},
      variables_);
  EXPECT_EQ(sortie.code, 0);
  const std::string requete_invalide = "Requête invalide : un objet avec « commande » (texte) est attendu";
  EXPECT_EQ(sortie.lignes,
            (std::vector<std::string>{
                echec("Ligne JSON invalide"), echec("Ligne JSON invalide"), echec(requete_invalide),
                echec("Commande inconnue : effacer_tout"),
                echec("Commande enregistrer_fichier_local : argument « ouvrirApres » manquant"), ok(nullptr),
                echec("Commande avancer_horloge : argument « ms » doit être un entier entre 0 et 1000000000000000"),
                echec("Commande avancer_horloge : argument « ms » manquant")}));
  // The save with the missing argument was refused before it touched the disk.
  EXPECT_TRUE(contenu_dossier(d_.chemin()).empty());
}

// Linux gives networks no category: the page then shows nothing about it.
TEST_F(Harnais, LaCategorieDuReseauEstInconnueSousLinux) {
  // Sent without "arguments", which a command that takes none accepts.
  const auto sortie = executer_harnais({json{{"commande", "categorie_reseau"}}.dump()}, variables_);
  EXPECT_EQ(sortie.code, 0);
  EXPECT_EQ(sortie.lignes, std::vector<std::string>{ok("inconnue")});
}

}  // namespace
}  // namespace korvex
