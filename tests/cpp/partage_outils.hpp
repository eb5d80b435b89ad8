// Helpers of the sharing server's tests: raw bytes over 127.0.0.1, a folder of pages, a
// state folder and a runtime on a settable clock.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "client_tcp.hpp"
#include "dossier_temporaire.hpp"
#include "horloge.hpp"
#include "runtime.hpp"

namespace korvex::essais {

using nlohmann::json;

// A clock that moves only when told, so limits can be reached to the millisecond.
class HorlogeFixe : public Horloge {
 public:
  std::int64_t maintenant_ms() const override { return ms_.load(); }
  // Time moves by exactly this amount and nobody sleeps, so a test can stop one millisecond before
  // or after a limit.
  void avancer(std::int64_t ms) { ms_.fetch_add(ms); }

 private:
  // Atomic because the server's threads may read the time while the test moves it. The start is
  // fixed, so runtimes sharing one clock write the same dates.
  std::atomic<std::int64_t> ms_{1'780'000'000'000};
};

// Uses a new connection for each exchange. If it cannot connect, it returns a sentence instead of
// throwing. That text has no blank line, so decouper gives code 0 for it.
inline std::string echanger(std::uint16_t port, std::string_view octets) {
  const auto fd = connecter(port);
  if (fd < 0) return "connexion impossible";
  envoyer(fd, octets);
  auto recu = lire_jusqu_a_la_fin(fd);
  fermer(fd);
  return recu;
}

// A code of 0 means the reply could not be split. donnees does not throw on a body that is not
// JSON: it returns a discarded value, which compares unequal to an expected object.
struct ReponseHttp {
  int code = 0;
  std::string tete;
  std::string corps;
  json donnees() const { return json::parse(corps, nullptr, false); }
};

// Cuts at the first blank line, which stays at the end of tete. The code is read at a fixed place:
// in "HTTP/1.1 200" the version and its space take 9 characters and the digits the next 3, hence
// the minimum size of 12.
inline ReponseHttp decouper(const std::string& brut) {
  ReponseHttp reponse;
  const auto fin = brut.find("\r\n\r\n");
  if (fin == std::string::npos || brut.size() < 12) return reponse;
  reponse.tete = brut.substr(0, fin + 4);
  reponse.corps = brut.substr(fin + 4);
  reponse.code = std::stoi(brut.substr(9, 3));
  return reponse;
}

inline std::string requete(std::string_view methode, std::string_view cible, std::string_view corps = {},
                           std::string_view jeton = {}) {
  std::string texte = std::string(methode) + " " + std::string(cible) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) texte += "Authorization: Bearer " + std::string(jeton) + "\r\n";
  // The length is in bytes, not characters, so "Opé" counts for 4. Without a body neither header
  // is sent.
  if (!corps.empty())
    texte += "Content-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n";
  return texte + "\r\n" + std::string(corps);
}

// Waits up to 10 s for the thread count to satisfy `condition`.
template <typename Condition>
bool attendre_fils(Condition condition) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tried before the limit is looked at, so a count that already fits returns at
  // once. Otherwise it is tried again about every 2 ms.
  while (!condition(fils_du_processus())) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Accounts of every kind, invitations in every state and two tables.
inline json snapshot_equipe(std::int64_t maintenant_ms) {
  // The "hashes" are plain words that tests send back unchanged at login. Accounts with an empty
  // mdp are those that tests connect with the PIN alone.
  const auto compte = [](std::string id, std::string identifiant, std::string role, std::string pin, std::string mdp) {
    return json{{"id", id},
                {"identifiant", identifiant},
                {"nom_complet", "Nom " + identifiant},
                {"role", role},
                {"actif", true},
                {"sel_hex", "sel-" + id},
                {"pin_hash_hex", pin},
                {"mot_de_passe_hash_hex", mdp},
                {"premier_acces", false}};
  };
  auto nouveau = compte("c-new", "Nouveau", "operateur", "pin-init", "mdp-init");
  nouveau["premier_acces"] = true;
  auto parti = compte("c-off", "parti", "gestionnaire", "pin-off", "");
  parti["actif"] = false;
  // Only 123456 can be used: it is active, not expired and belongs to an active account. The
  // others each lack one thing: 222222 is cancelled, 333333 expired 1 ms ago, 444444 is for a
  // disabled account, 555555 for an unknown one, and 666666 is consumed.
  const auto invitation = [&](std::string code, std::string collaborateur, std::string identifiant, std::string statut,
                              std::int64_t expire) {
    return json{{"code", code},
                {"collaborateur_id", collaborateur},
                {"identifiant", identifiant},
                {"statut", statut},
                {"expire_le_ms", expire}};
  };
  const auto plus_tard = maintenant_ms + 900'000;
  // Tests count on these contents: r1 alone in chantiers at version 5, stock present but empty,
  // and one tombstone. A change here shifts the versions, sizes and positions they expect.
  return {
      {"app_nom", "KORVEX Siphonix"},
      {"app_version", "1.0.1"},
      {"identifiant_paquet", "com.korvex.siphonix"},
      {"structure", {{"nomOrganisme", "Plomberie du Fleuve"}, {"devise", "FCFA"}}},
      {"comptes",
       {compte("c-prop", "Proprio", "proprietaire", "pin-prop", "mdp-prop"),
        compte("c-gest", "gest", "gestionnaire", "pin-gest", ""),
        compte("c-op", "Opé", "operateur", "pin-op", "mdp-op"), compte("c-lect", "lect", "lecteur", "pin-lect", ""),
        nouveau, parti}},
      {"invitations",
       {invitation("123456", "c-new", "nouveau", "active", plus_tard),
        invitation("222222", "c-new", "nouveau", "annulee", plus_tard),
        invitation("333333", "c-new", "nouveau", "active", maintenant_ms - 1),
        invitation("444444", "c-off", "parti", "active", plus_tard),
        invitation("555555", "zzz", "inconnu", "active", plus_tard),
        invitation("666666", "c-gest", "gest", "consommee", plus_tard)}},
      {"tables",
       {{"chantiers",
         {{{"id", "r1"}, {"version_enregistrement", 5}, {"cree_le", "2026-01-01T00:00:00.000Z"}, {"nom", "Forage"}}}},
        {"stock", json::array()}}},
      {"tombstones",
       {{{"table", "stock"}, {"id", "vieux"}, {"deleted_at", "2026-01-02T00:00:00.000Z"}, {"deleted_by", "gest"}}}}};
}

// A started runtime on 127.0.0.1 with a folder of pages and a state folder.
class ServeurEssai : public ::testing::Test {
 protected:
  // A derived fixture must call this first: it sets runtime and port, which appeler and
  // connecter_compte rely on.
  void SetUp() override {
    pages.ecrire("dist/index.html", "<html><head><title>K</title></head><body></body></html>");
    pages.ecrire("dist/assets/app.js", "console.log(1);");
    runtime = creer_runtime();
    demarrer(*runtime);
  }

  // Each call gives the same state folder, so a runtime created after another was destroyed finds
  // the state the first one left. The server listens only on 127.0.0.1.
  std::unique_ptr<WifiRuntime> creer_runtime(std::size_t connexions_max = 64,
                                             std::chrono::milliseconds delai = std::chrono::milliseconds(400)) {
    ReglagesServeur reglages;
    reglages.adresse_ecoute = "127.0.0.1";
    reglages.delai_prise = delai;
    reglages.connexions_max = connexions_max;
    return std::make_unique<WifiRuntime>(horloge, donnees.chemin(),
                                         std::make_shared<partage::SourceDossier>(pages.chemin() / "dist"), reglages);
  }

  void demarrer(WifiRuntime& serveur) {
    fils_au_repos = fils_du_processus();
    auto statut = serveur.demarrer(port_libre(), snapshot_equipe(horloge.maintenant_ms()).dump());
    // ASSERT needs a function returning void and leaves only this helper, so the caller goes on
    // after a failure. The port is then read from the server's answer.
    ASSERT_TRUE(statut.ok()) << statut.erreur();
    port = statut.valeur()["port"].get<std::uint16_t>();
  }

  // A null corps sends no body at all, while an empty object would be sent as "{}".
  ReponseHttp appeler(std::string_view methode, std::string_view cible, const json& corps = nullptr,
                      std::string_view jeton = {}) {
    return decouper(echanger(port, requete(methode, cible, corps.is_null() ? "" : corps.dump(), jeton)));
  }

  // A session token of `identifiant` (accounts of snapshot_equipe without first access).
  std::string connecter_compte(std::string_view identifiant, std::string_view pin, std::string_view mdp = "") {
    const auto reponse = appeler("POST", "/api/wifi/login",
                                 {{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp}});
    // EXPECT and not ASSERT, because this function returns a value. A refused login that answers
    // with a JSON object gives an empty token.
    EXPECT_EQ(reponse.code, 200) << reponse.corps;
    return reponse.donnees().value("token", "");
  }

  std::filesystem::path fichier_etat() const {
    return donnees.chemin() / "KORVEX" / "com.korvex.siphonix" / "wifi_state.json";
  }

  // Threads of this process once the server is started and idle.
  std::size_t fils_au_repos = 0;
  // Members are destroyed in reverse order, so the runtime goes before the clock and the folders
  // it was given. Keep it declared after them.
  HorlogeFixe horloge;
  DossierTemporaire pages;
  DossierTemporaire donnees;
  std::unique_ptr<WifiRuntime> runtime;
  std::uint16_t port = 0;
};

}  // namespace korvex::essais
