// The only view the host has of the window toolkit: one window holding the web view, the
// interface served from a custom scheme, a bridge from the page with a reply, the engine's
// data folder. Each toolkit implements creer_hote() in its own folder (linux/ for WebKitGTK).
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resultat.hpp"

namespace korvex::plateforme {

struct ReponseRequete {
  int statut = 200;
  std::string raison = "OK";
  std::string type_media;
  std::string corps;
  std::vector<std::pair<std::string, std::string>> entetes;  // besides Content-Type
};

struct ReglagesFenetre {
  std::string titre;
  int largeur = 0;
  int hauteur = 0;
  int largeur_min = 0;
  int hauteur_min = 0;
  bool redimensionnable = true;
  bool decoree = true;
  std::string icone_png;  // PNG bytes; empty: the toolkit's default icon
};

// Automation by a WebDriver is for tests only: the host asks for it with its test switch and
// the platform grants it only when the driver started the process.
enum class Automatisation { Refusee, Demandee };

// Short notices the host shows above the page, in the user's language.
struct TextesHote {
  std::string moteur_relance;  // the page's engine ended and the interface was loaded again
  std::string moteur_arrete;   // it ended again soon after: the host stops reloading
};

struct ConfigurationHote {
  std::string identifiant;             // names the engine's per-user cache folder
  std::string dossier_donnees;         // the engine's profile: databases and storages
  std::string schema;                  // custom scheme serving the interface
  std::string hote_interface;          // host part of the interface's origin
  std::string page;                    // absolute path of the first page
  std::vector<std::string> noms_pont;  // global names of the bridge object in the page
  ReglagesFenetre fenetre;
  std::function<ReponseRequete(std::string_view chemin)> servir;
  std::function<Resultat<nlohmann::json>(const std::string& nom, const nlohmann::json& arguments)> appeler;
  // An address the interface asked to open in a new window goes to the desktop's opener
  // instead; the error text is shown to the user and told to the page.
  std::function<Resultat<Rien>(const std::string& adresse)> ouvrir_externe;
  // The event the page receives after such a request: detail {ok, url, message?}.
  std::string evenement_ouverture;
  // Events the host raises on its own, on any thread: the platform gives where they go (it
  // carries them to the page on the window's thread) once the view exists, and an empty
  // function before the window goes.
  std::function<void(std::function<void(const std::string& nom)>)> relier_evenements;
  TextesHote textes;
  Automatisation automatisation = Automatisation::Refusee;
};

class Hote {
 public:
  virtual ~Hote() = default;
  // Runs the event loop until the window is closed; the process's exit code.
  virtual int executer() = 0;
};

// Before the program writes its version or help: a Windows program of the window kind has no
// console of its own and borrows the one it was started from, when there is one.
void preparer_console();

// The help's lines saying where the data and the saved files live on this system.
std::string aide_dossiers();

// The start failed: the text goes to the terminal and, on Windows, to a message box, since a
// program started from its shortcut has no terminal.
void signaler_erreur_demarrage(const std::string& texte);

// Starts the toolkit, creates the web engine and the window and loads the first page.
// argc and argv are the process's: a toolkit may read its own options there.
Resultat<std::unique_ptr<Hote>> creer_hote(int& argc, char**& argv, ConfigurationHote configuration);

}  // namespace korvex::plateforme
