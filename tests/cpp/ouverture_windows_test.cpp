// The opener on Windows: the system's cmd.exe with exactly "/C start" and the quoted target,
// without a console window; and a real start through cmd under Wine.
#include "ouverture_windows.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "chemins.hpp"
#include "dossier_temporaire.hpp"

namespace korvex {
namespace {

struct Demarrage {
  std::wstring application;
  std::wstring ligne;
  DWORD drapeaux = 0;
};

TEST(OuvreurWindows, DonneACmdLaLigneExacte) {
  EnvironnementFixe environnement({});
  std::vector<Demarrage> demarrages;
  OuvreurSysteme ouvreur(environnement, [&](const std::wstring& application, std::wstring ligne, DWORD drapeaux) {
    demarrages.push_back({application, std::move(ligne), drapeaux});
    return Resultat<Rien>(Rien{});
  });
  ASSERT_TRUE(ouvreur.ouvrir("C:\\Users\\Awa\\Documents\\KORVEX Siphonix\\Re\xC3\xA7u S\xC3\xA9n\xC3\xA9.pdf"));
  ASSERT_TRUE(ouvreur.ouvrir("https://wa.me/242?text=Devis%20n%C2%B01&b=2"));
  ASSERT_EQ(demarrages.size(), 2u);
  wchar_t systeme[MAX_PATH] = {};
  ::GetSystemDirectoryW(systeme, MAX_PATH);
  for (const auto& demarrage : demarrages) {
    EXPECT_EQ(demarrage.application, std::wstring(systeme) + L"\\cmd.exe");
    EXPECT_EQ(demarrage.drapeaux, static_cast<DWORD>(CREATE_NO_WINDOW));
  }
  EXPECT_EQ(demarrages[0].ligne,
            L"cmd /C start \"\" \"C:\\Users\\Awa\\Documents\\KORVEX Siphonix\\Re\u00e7u S\u00e9n\u00e9.pdf\"");
  EXPECT_EQ(demarrages[1].ligne, L"cmd /C start \"\" \"https://wa.me/242?text=Devis%20n%C2%B01&b=2\"");
}

TEST(OuvreurWindows, RefuseCeQueStartLiraitAutrement) {
  EnvironnementFixe environnement({});
  for (const char* cible : {"", "/B calc", "-x", "C:\\a\" & calc \"", "https://wa.me/1\r\nx"}) {
    SCOPED_TRACE(cible);
    EXPECT_FALSE(preparer_ouverture(cible, environnement).ok());
  }
}

// True once no other process holds the file open: an open that shares nothing succeeds.
bool fichier_libre(const std::filesystem::path& chemin) {
  const HANDLE fichier =
      ::CreateFileW(chemin.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(fichier);
  return true;
}

// cmd really starts what it is given: a batch file that leaves a mark beside itself. The folder
// is removed only once the started cmd has let go of the batch and the mark.
TEST(OuvreurWindows, CmdDemarreLaCibleSansAttendre) {
  essais::DossierTemporaire dossier;
  std::filesystem::create_directory(dossier.chemin() / L"avec espace");
  const auto marque = dossier.chemin() / L"avec espace" / L"marque.txt";
  const auto script = dossier.chemin() / L"avec espace" / L"ouvrir.bat";
  std::ofstream(script, std::ios::binary) << "@echo ouvert> \"%~dp0marque.txt\"\r\n";
  EnvironnementFixe environnement({});
  OuvreurSysteme ouvreur(environnement);
  ASSERT_TRUE(ouvreur.ouvrir(texte_chemin(script)));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto termine = [&] { return fichier_libre(marque) && fichier_libre(script); };
  while (!termine() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(termine());
  EXPECT_EQ(essais::lire_fichier(marque), "ouvert\r\n");
}

}  // namespace
}  // namespace korvex
