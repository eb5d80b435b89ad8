// libFuzzer target: any bytes as one request, read and routed as a connection would be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime.hpp"

namespace {

class HorlogeArretee : public korvex::Horloge {
 public:
  std::int64_t maintenant_ms() const override { return 1'780'000'000'000; }
};

struct Banc {
  HorlogeArretee horloge;
  korvex::WifiRuntime runtime{horloge, std::nullopt, std::make_shared<korvex::partage::SourceDossier>("/nulle-part")};
  std::string jeton;
  std::size_t passages = 0;

  static constexpr std::string_view snapshot =
      R"({"app_nom":"KORVEX","structure":{"nomOrganisme":"Essai"},)"
      R"("comptes":[{"id":"c1","identifiant":"gest","role":"gestionnaire","actif":true,"sel_hex":"00",)"
      R"("pin_hash_hex":"p","premier_acces":false},{"id":"c2","identifiant":"lect","role":"lecteur","actif":true,)"
      R"("pin_hash_hex":"p","premier_acces":true}],)"
      R"("invitations":[{"code":"123456","collaborateur_id":"c2","statut":"active","expire_le_ms":1780000900000}],)"
      R"("tables":{"chantiers":[{"id":"r1","version_enregistrement":2}]},"tombstones":[]})";

  Banc() { renouveler(); }

  // Keeps memory bounded over long runs: the queue is pulled and the data pushed again.
  void renouveler() {
    (void)runtime.tirer_mutations();
    (void)runtime.maj_snapshot(snapshot);
    korvex::partage::Requete connexion{"POST", "/api/wifi/login", "", "",
                                       R"({"identifiant":"gest","pin_hash_hex":"p"})"};
    jeton = nlohmann::json::parse(runtime.traiter(connexion, "127.0.0.1").corps).value("token", "");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static Banc banc;
  auto requete = korvex::partage::analyser_octets(std::string_view(reinterpret_cast<const char*>(donnees), taille));
  if (!requete) return 0;
  // "J" stands for a live session, so the routes behind the session check are reached too.
  if (requete->jeton == "J") requete->jeton = banc.jeton;
  const auto reponse = banc.runtime.traiter(*requete, "127.0.0.1");
  (void)korvex::partage::tete_reponse(reponse);
  if (++banc.passages % 5000 == 0) banc.renouveler();
  return 0;
}
