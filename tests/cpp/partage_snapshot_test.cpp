// The snapshot read for devices that ask for less: the validator, 304 and gzip, through real
// sockets on 127.0.0.1; a request that asks for neither gets the plain answer, byte for byte.
#include <zlib.h>

#include "partage_outils.hpp"
#include "snapshot_conditionnel.hpp"

namespace korvex::essais {
namespace {

std::string inflater_gzip(std::string_view compresse) {
  z_stream flux{};
  EXPECT_EQ(inflateInit2(&flux, 16 + 15), Z_OK);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresse.data()));
  flux.avail_in = static_cast<uInt>(compresse.size());
  std::string sortie;
  char tampon[65536];
  int resultat = Z_OK;
  while (resultat == Z_OK) {
    flux.next_out = reinterpret_cast<Bytef*>(tampon);
    flux.avail_out = sizeof tampon;
    resultat = inflate(&flux, Z_NO_FLUSH);
    sortie.append(tampon, sizeof tampon - flux.avail_out);
  }
  EXPECT_EQ(resultat, Z_STREAM_END) << "gzip illisible";
  EXPECT_EQ(flux.avail_in, 0u) << "octets après la fin du gzip";
  inflateEnd(&flux);
  return sortie;
}

std::string entete(const std::string& tete, std::string_view nom) {
  const auto debut = tete.find("\r\n" + std::string(nom) + ": ");
  if (debut == std::string::npos) return "";
  const auto valeur = debut + 4 + nom.size();
  return tete.substr(valeur, tete.find("\r\n", valeur) - valeur);
}

class SnapshotAllege : public ServeurEssai {
 protected:
  std::string lire(std::string_view jeton, std::string_view entetes = {}) {
    std::string texte = "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                        std::string(jeton) + "\r\n" + std::string(entetes) + "\r\n";
    return echanger(port, texte);
  }
};

TEST_F(SnapshotAllege, SansDemandeLaReponseResteOctetPourOctet) {
  const auto jeton = connecter_compte("gest", "pin-gest");
  const auto brut = lire(jeton);
  const auto corps = decouper(brut).corps;
  EXPECT_EQ(brut, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                      std::to_string(corps.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" +
                      corps);
  EXPECT_EQ(json::parse(corps)["tables"]["chantiers"][0]["nom"], "Forage");
  // Encodings that refuse gzip are the same as no encoding.
  for (const auto* refus : {"identity", "gzip;q=0", "br, deflate", "*;q=0", "gzip;q=0.000, *"})
    EXPECT_EQ(lire(jeton, "Accept-Encoding: " + std::string(refus) + "\r\n"), brut) << refus;
}

TEST_F(SnapshotAllege, EtiquetteEt304TantQueLeContenuNeChangePas) {
  const auto jeton = connecter_compte("gest", "pin-gest");
  const auto plain = decouper(lire(jeton));
  // A first read without a known tag opts in with a tag that matches nothing.
  const auto premiere = decouper(lire(jeton, "If-None-Match: \"0\"\r\n"));
  ASSERT_EQ(premiere.code, 200);
  EXPECT_EQ(premiere.corps, plain.corps);
  const auto etiquette = entete(premiere.tete, "ETag");
  ASSERT_EQ(etiquette.size(), 18u) << premiere.tete;
  EXPECT_EQ(premiere.tete, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                               std::to_string(plain.corps.size()) + "\r\nETag: " + etiquette +
                               "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");

  const auto non_modifie =
      "HTTP/1.1 304 Not Modified\r\nETag: " + etiquette + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  for (const auto& liste : {etiquette, "W/" + etiquette, "\"autre\", " + etiquette})
    EXPECT_EQ(lire(jeton, "If-None-Match: " + liste + "\r\n"), non_modifie) << liste;

  // The principal pushes the same content again: the revision moves, the tag holds.
  ASSERT_TRUE(runtime->maj_snapshot(snapshot_equipe(horloge.maintenant_ms()).dump()).ok());
  EXPECT_EQ(lire(jeton, "If-None-Match: " + etiquette + "\r\n"), non_modifie);
  // Another account reads other content (its own account view) under the same tag.
  const auto lecteur = connecter_compte("lect", "pin-lect");
  EXPECT_EQ(decouper(lire(lecteur, "If-None-Match: " + etiquette + "\r\n")).code, 200);

  // A change made by a device: the stale tag gets the new content and a new tag.
  const auto mutation =
      appeler("POST", "/api/wifi/mutate",
              {{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "stock"}, {"record", {{"id", "s1"}}}}, jeton);
  ASSERT_EQ(mutation.code, 200) << mutation.corps;
  const auto apres = decouper(lire(jeton, "If-None-Match: " + etiquette + "\r\n"));
  ASSERT_EQ(apres.code, 200);
  EXPECT_EQ(apres.donnees()["tables"]["stock"][0]["id"], "s1");
  EXPECT_NE(entete(apres.tete, "ETag"), etiquette);
  EXPECT_EQ(apres.corps, decouper(lire(jeton)).corps);

  // A refused session is refused as before, whatever it sends.
  const auto refus = lire("inconnu", "If-None-Match: " + etiquette + "\r\nAccept-Encoding: gzip\r\n");
  EXPECT_EQ(refus, lire("inconnu"));
  EXPECT_EQ(decouper(refus).code, 401);
}

TEST_F(SnapshotAllege, CorpsGzipIdentiqueAuTexteSimple) {
  // Enough records for several deflate blocks.
  auto snapshot = snapshot_equipe(horloge.maintenant_ms());
  for (int i = 0; i < 3000; ++i)
    snapshot["tables"]["stock"].push_back(
        {{"id", "s" + std::to_string(i)}, {"designation", "Raccord laiton " + std::to_string(i % 37) + " mm"}});
  ASSERT_TRUE(runtime->maj_snapshot(snapshot.dump()).ok());
  for (const auto& [identifiant, pin] : {std::pair{"gest", "pin-gest"}, std::pair{"lect", "pin-lect"}}) {
    const auto jeton = connecter_compte(identifiant, pin);
    const auto plain = decouper(lire(jeton)).corps;
    const auto gzip = decouper(lire(jeton, "Accept-Encoding: gzip, deflate, br\r\n"));
    ASSERT_EQ(gzip.code, 200);
    EXPECT_EQ(entete(gzip.tete, "Content-Encoding"), "gzip");
    EXPECT_EQ(entete(gzip.tete, "Content-Length"), std::to_string(gzip.corps.size()));
    EXPECT_EQ(entete(gzip.tete, "ETag").size(), 18u);
    EXPECT_LT(gzip.corps.size() * 5, plain.size());
    EXPECT_EQ(inflater_gzip(gzip.corps), plain) << identifiant;
  }
}

TEST(EnTetesDeLecture, GzipAccepte) {
  const std::pair<const char*, bool> cas[] = {
      {"gzip", true},         {"x-gzip", true},
      {"GZIP;Q=0.5", true},   {"br, *;q=0.1", true},
      {"gzip;q=0.001", true}, {"", false},
      {"identity", false},    {"gzip;q=0", false},
      {"gzip; q=0.0", false}, {"deflate, *;q=0", false},
      {"*, gzip;q=0", false}, {"gzipper", false},
  };
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(partage::accepte_gzip(valeur), attendu) << valeur;
}

}  // namespace
}  // namespace korvex::essais
