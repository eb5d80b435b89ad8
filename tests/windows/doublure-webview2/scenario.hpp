// The scenario the test writes in <KORVEX_DOUBLURE>/scenario.txt, one step per line, played in
// order on the program's message loop once the environment is asked for:
//   option fermeture-pendant-controleur  the window is closed while its controller is made
//   option reglages <n>                  the newest ICoreWebView2SettingsN the view answers
//   attendre-navigation                  until one more navigation has completed
//   requete <adresse> <contexte>         the page requests a resource (contexte: a number)
//   message <source> <texte>             the page posts a web message
//   nouvelle-fenetre <adresse>           the page asks for a new window
//   echec <genre>                        a process failed (COREWEBVIEW2_PROCESS_FAILED_KIND_<genre>)
//   deplacer                             the window moves
//   fenetres                             records the window's children, their texts and fonts
//   fermer                               the user closes the window
#pragma once

namespace doublure {

struct Options {
  bool fermeture_pendant_controleur = false;
  int version_reglages = 9;
};
const Options& options();

void demarrer_scenario();
// A navigation completed: a step waiting for it goes on.
void navigation_terminee();

}  // namespace doublure
