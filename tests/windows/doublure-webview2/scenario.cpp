/*
 * Plays a script of steps, read from scenario.txt, against the current view and its parent window.
 * The first use of the shared state loads the file, splitting option lines from steps.
 * demarrer_scenario then queues avancer, which takes one step and queues itself again until the
 * steps run out or a wait is not yet met. navigation_terminee counts a finished navigation and
 * queues avancer once more, which is what resumes a waiting script.
 */
#include "scenario.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "vue.hpp"

namespace doublure {
namespace {

struct Deroulement {
  Options options;
  std::vector<std::string> etapes;
  std::size_t prochaine = 0;
  int navigations_terminees = 0;
  // Waits already satisfied, each using up one finished navigation.
  int navigations_attendues = 0;
  bool demarre = false;
};

// Loaded once, by whichever of options() or the scenario functions comes first. A missing file
// gives no steps and the default options.
Deroulement& deroulement() {
  static Deroulement* d = [] {
    auto* d = new Deroulement();
    std::ifstream fichier(std::filesystem::path(dossier() + L"\\scenario.txt"));
    std::string ligne;
    while (std::getline(fichier, ligne)) {
      // A carriage return left at the end would defeat the exact comparisons on the line.
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      if (ligne.empty()) continue;
      if (ligne == "option fermeture-pendant-controleur") {
        d->options.fermeture_pendant_controleur = true;
      } else if (ligne.starts_with("option reglages ")) {
        // The prefix is 16 characters long, so "option reglages 4" yields 4.
        d->options.version_reglages = std::stoi(ligne.substr(16));
      } else {
        // An option line that matches neither form also lands here and is played as a step.
        d->etapes.push_back(ligne);
      }
    }
    return d;
  }();
  return *d;
}

const std::map<std::string, COREWEBVIEW2_PROCESS_FAILED_KIND> genres_echec = {
    {"BROWSER_PROCESS_EXITED", COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED},
    {"RENDER_PROCESS_EXITED", COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED},
    {"RENDER_PROCESS_UNRESPONSIVE", COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE},
    {"FRAME_RENDER_PROCESS_EXITED", COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED},
    {"GPU_PROCESS_EXITED", COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED},
};

// Null when the window reports no font of its own, as one drawing with the system font does, or
// when the font cannot be read.
nlohmann::json police(HFONT police_fenetre) {
  if (police_fenetre == nullptr) return nullptr;
  LOGFONTW description{};
  if (::GetObjectW(police_fenetre, sizeof description, &description) == 0) return nullptr;
  return {{"nom", utf8(description.lfFaceName)}, {"hauteur", description.lfHeight}};
}

// The window's children (the notice bar), their texts, visibility and fonts, and the font the
// system gives messages at the window's resolution.
void journal_fenetres() {
  const HWND parent = fenetre_parente();
  auto enfants = nlohmann::json::array();
  ::EnumChildWindows(
      parent,
      [](HWND enfant, LPARAM liste) -> BOOL {
        wchar_t texte[1024]{};
        ::GetWindowTextW(enfant, texte, 1024);
        // The callback can capture nothing, so the array travels through LPARAM; EnumChildWindows
        // returns only after the last child, which keeps this local valid.
        reinterpret_cast<nlohmann::json*>(liste)->push_back(
            {{"texte", utf8(texte)},
             {"visible", ::IsWindowVisible(enfant) != FALSE},
             {"police", police(reinterpret_cast<HFONT>(::SendMessageW(enfant, WM_GETFONT, 0, 0)))}});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enfants));
  const UINT ppp = ::GetDpiForWindow(parent);
  NONCLIENTMETRICSW mesures{};
  // The call below fails unless the structure's size is set first; `attendue` then stays null.
  mesures.cbSize = sizeof mesures;
  nlohmann::json attendue = nullptr;
  if (::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof mesures, &mesures, 0, ppp))
    attendue = {{"nom", utf8(mesures.lfMessageFont.lfFaceName)}, {"hauteur", mesures.lfMessageFont.lfHeight}};
  journaliser({{"evenement", "fenetres"}, {"enfants", enfants}, {"ppp", ppp}, {"policeMessages", attendue}});
}

void executer(const std::string& etape) {
  std::istringstream lecture(etape);
  std::string verbe;
  lecture >> verbe;
  std::string reste;
  // The spaces after the verb are skipped and the remainder is kept whole: "requete adresse 3"
  // leaves "adresse 3".
  std::getline(lecture >> std::ws, reste);
  journaliser({{"etape", etape}});
  Vue* vue = vue_courante();
  // These steps act on the parent window alone, so they come before the view check and work before
  // a view exists or after it is closed.
  if (verbe == "deplacer" || verbe == "fermer" || verbe == "fenetres") {
    const HWND parent = fenetre_parente();
    // Posted, not sent, so this step ends before the window begins to close.
    if (verbe == "fermer") ::PostMessageW(parent, WM_CLOSE, 0, 0);
    if (verbe == "fenetres") journal_fenetres();
    if (verbe == "deplacer") {
      RECT cadre{};
      ::GetWindowRect(parent, &cadre);
      ::SetWindowPos(parent, nullptr, cadre.left + 24, cadre.top + 16, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  if (vue == nullptr) {
    journaliser({{"erreur", "aucune vue pour l'étape"}, {"etape", etape}});
    return;
  }
  if (verbe == "requete") {
    const auto espace = reste.find(' ');
    // Without a second word the context is 0, and the address is the whole remainder.
    const auto contexte = espace == std::string::npos ? 0 : std::stoi(reste.substr(espace + 1));
    demander_ressource(vue, utf16(reste.substr(0, espace)), static_cast<COREWEBVIEW2_WEB_RESOURCE_CONTEXT>(contexte));
  } else if (verbe == "message") {
    // Split at the first space only, so the message text may contain spaces itself.
    const auto espace = reste.find(' ');
    recevoir_message(vue, utf16(reste.substr(0, espace)), utf16(reste.substr(espace + 1)));
  } else if (verbe == "nouvelle-fenetre") {
    // An echec step with a name absent from the table fails the test below and is recorded as an
    // unknown step.
    demander_fenetre(vue, utf16(reste));
  } else if (verbe == "echec" && genres_echec.contains(reste)) {
    echouer_processus(vue, genres_echec.at(reste));
  } else {
    journaliser({{"erreur", "étape inconnue"}, {"etape", etape}});
  }
}

// One step at a time, each from the message loop, so the program's own work runs between them.
void avancer() {
  auto& d = deroulement();
  if (d.prochaine >= d.etapes.size()) return;
  const auto& etape = d.etapes[d.prochaine];
  if (etape == "attendre-navigation") {
    // Not met: the step stays current and nothing is queued, until navigation_terminee queues
    // avancer again. With both counters at 0 the first wait stops here; one finished navigation
    // makes it 1 against 0 and it passes, after which a second wait needs 2. A navigation finished
    // before its wait is reached counts too.
    if (d.navigations_terminees <= d.navigations_attendues) return;
    ++d.navigations_attendues;
    ++d.prochaine;
  } else {
    // Advanced before the step runs, so if the step pumps messages and avancer is re-entered, the
    // next step is played and not this one again.
    ++d.prochaine;
    executer(etape);
  }
  plus_tard(avancer);
}

}  // namespace

const Options& options() { return deroulement().options; }

void demarrer_scenario() {
  auto& d = deroulement();
  // Creating a second environment must not start a second chain of steps.
  if (d.demarre) return;
  d.demarre = true;
  plus_tard(avancer);
}

void navigation_terminee() {
  // Counted before avancer is queued, so the wait it re-examines sees the new total. When no wait
  // is pending the extra call just plays the next step, or returns if none is left.
  ++deroulement().navigations_terminees;
  plus_tard(avancer);
}

}  // namespace doublure
