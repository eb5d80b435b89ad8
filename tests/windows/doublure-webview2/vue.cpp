/*
 * Plays a WebView2 view for a test: it takes the program's COM calls, logs them, and raises the
 * events a real engine would. creer_vue fills the ICoreWebView2 function table, whose entries log
 * the call, then change the view or start a navigation. naviguer, demander_ressource and the
 * functions after them build an arguments object and pass it through distribuer to the handlers
 * registered for that event. What a handler wrote into the arguments is read back after distribuer
 * returns and before the object is released. The current view and its parent window are file-level
 * state, reached through the small accessors.
 */
#include "vue.hpp"

#include <cstdio>

#include "arguments.hpp"
#include "scenario.hpp"

namespace doublure {
namespace {

// A plain pointer that holds no reference, so the view's destructor has to reset it.
Vue* vue_montree = nullptr;
HWND parent = nullptr;
// Numbers the corps-<n> files across all views, so that one body doesn't overwrite another in the
// same run.
int corps_ecrits = 0;

// Lines about calls the program makes carry "objet" and "appel", while raised events are logged
// under "evenement". The details come in by value, so the two keys go into a private copy.
void journal_vue(const char* appel, nlohmann::json details = nlohmann::json::object()) {
  details["objet"] = "vue";
  details["appel"] = appel;
  journaliser(details);
}

// "https://a.b/*" and the like: only '*' is special, as in the engine's filters.
bool correspond(const wchar_t* motif, const wchar_t* texte) {
  if (*motif == L'\0') return *texte == L'\0';
  // A star first tries to match nothing, then swallows one character and tries again. With "a*c"
  // and "abc", "c" fails against "bc", the star takes "b", and "c" then matches "c".
  if (*motif == L'*') return correspond(motif + 1, texte) || (*texte != L'\0' && correspond(motif, texte + 1));
  // If the text ends first, its terminator differs from the pattern's character, so the comparison
  // stops before reading past the end.
  return *motif == *texte && correspond(motif + 1, texte + 1);
}

// The view stays alive, and a closed view tells nothing more, while its handlers run.
template <typename Gestionnaire, typename Arguments>
void distribuer(Vue* vue, const Abonnes<Gestionnaire>& abonnes, Arguments* arguments, const char* evenement) {
  journaliser({{"evenement", evenement}});
  ajouter_reference(vue);
  // Since the loop runs over a copy, a handler removed by an earlier one is still called this
  // time, and one added meanwhile waits for the next event.
  for (const auto& gestionnaire : abonnes.copie()) {
    if (vue->fermee) break;
    gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), comme<ICoreWebView2>(vue), arguments);
  }
  liberer_reference(vue);
}

// Takes over the caller's reference to objet. Use it only when nothing is read from the arguments
// afterwards; otherwise call distribuer and release by hand, as naviguer does.
template <typename Interface, typename T>
void distribuer_et_liberer(Vue* vue, const auto& abonnes, T* objet, const char* evenement) {
  distribuer(vue, abonnes, comme<Interface>(objet), evenement);
  liberer_reference(objet);
}

std::string lire_flux(IStream* flux) {
  std::string corps;
  if (flux == nullptr) return corps;
  LARGE_INTEGER debut{};
  // The writer may have left the position at the end of the stream, where a read would return
  // nothing.
  flux->lpVtbl->Seek(flux, debut, STREAM_SEEK_SET, nullptr);
  // Static to keep 64 KB off the stack, which also means that two threads must not read streams at
  // once.
  static char tampon[65536];
  ULONG lus = 0;
  while (SUCCEEDED(flux->lpVtbl->Read(flux, tampon, sizeof tampon, &lus)) && lus > 0) corps.append(tampon, lus);
  return corps;
}

// The answer the layer gave, as the engine would take it: status, head, body (in corps-<n>).
void journal_reponse(const std::wstring& adresse, DemandeRessource* demande) {
  nlohmann::json ligne{{"evenement", "reponse"}, {"uri", utf8(adresse.c_str())}};
  // No handler answered: the line records a JSON null and no body number is used up.
  if (demande->reponse == nullptr) {
    ligne["reponse"] = nullptr;
    journaliser(ligne);
    return;
  }
  // This cast relies on the response being one of the double's own objects.
  auto* reponse = de<ReponseRessource>(demande->reponse);
  const auto corps = lire_flux(reponse->contenu);
  const auto nom = "corps-" + std::to_string(++corps_ecrits);
  // Binary mode keeps the body's bytes as they are, without newline translation.
  if (std::FILE* fichier = ::_wfopen((dossier() + L"\\" + utf16(nom)).c_str(), L"wb")) {
    std::fwrite(corps.data(), 1, corps.size(), fichier);
    std::fclose(fichier);
  }
  ligne["statut"] = reponse->statut;
  ligne["raison"] = utf8(reponse->raison.c_str());
  ligne["entetes"] = utf8(reponse->entetes.c_str());
  ligne["corps"] = nom;
  journaliser(ligne);
}

}  // namespace

Vue::~Vue() {
  if (reglages != nullptr) reglages->lpVtbl->Release(reglages);
  if (vue_montree == this) vue_montree = nullptr;
}

// Drops the references to the handlers, which could otherwise keep the view alive if they hold it
// in turn. Token numbering isn't reset, so an old token can't remove a handler registered later.
void Vue::oublier_gestionnaires() {
  navigation_debut.vider();
  contenu.vider();
  navigation_fin.vider();
  ressources.vider();
  messages.vider();
  fenetres.vider();
  echecs.vider();
}

Vue* vue_courante() { return vue_montree; }
void definir_vue_courante(Vue* vue) { vue_montree = vue; }
HWND fenetre_parente() { return parent; }
void definir_fenetre_parente(HWND fenetre) { parent = fenetre; }

void naviguer(Vue* vue, const std::wstring& adresse) {
  // This reference belongs to the deferred work and is given back at its very end.
  ajouter_reference(vue);
  // The address is captured by copy because Reload passes the view's own source, which is assigned
  // further down.
  plus_tard([vue, adresse] {
    const int numero = ++vue->numero_navigation;
    auto* debut = creer_debut_navigation(adresse, numero);
    distribuer(vue, vue->navigation_debut, comme<ICoreWebView2NavigationStartingEventArgs>(debut),
               "NavigationStarting");
    // Read before the release, which may destroy the arguments.
    const bool annulee = debut->annulee != FALSE;
    liberer_reference(debut);
    // A cancelled or closed navigation ends here: source keeps its old value and the scenario
    // isn't told of a completion.
    if (!annulee && !vue->fermee) {
      demander_ressource(vue, adresse, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
      vue->source = adresse;
      distribuer_et_liberer<ICoreWebView2ContentLoadingEventArgs>(vue, vue->contenu, creer_chargement_contenu(numero),
                                                                  "ContentLoading");
      distribuer_et_liberer<ICoreWebView2NavigationCompletedEventArgs>(
          vue, vue->navigation_fin, creer_fin_navigation(numero), "NavigationCompleted");
      navigation_terminee();
    }
    liberer_reference(vue);
  });
}

void demander_ressource(Vue* vue, const std::wstring& adresse, COREWEBVIEW2_WEB_RESOURCE_CONTEXT contexte) {
  bool filtree = false;
  // One matching filter is enough, and a view without filters lets nothing through. Only the
  // address counts, as the context given with a filter is logged but not stored.
  for (const auto& filtre : vue->filtres) filtree = filtree || correspond(filtre.c_str(), adresse.c_str());
  if (!filtree) {
    journaliser({{"evenement", "requete hors filtre"}, {"uri", utf8(adresse.c_str())}});
    return;
  }
  auto* demande = creer_demande_ressource(adresse, contexte);
  distribuer(vue, vue->ressources, comme<ICoreWebView2WebResourceRequestedEventArgs>(demande), "WebResourceRequested");
  journal_reponse(adresse, demande);
  liberer_reference(demande);
}

void recevoir_message(Vue* vue, const std::wstring& source, const std::wstring& message) {
  distribuer_et_liberer<ICoreWebView2WebMessageReceivedEventArgs>(vue, vue->messages, creer_message(source, message),
                                                                  "WebMessageReceived");
}

// The logged "fenetreOuverte" is true if the request was left unhandled, or was handled with a new
// view supplied; handled without a view gives false.
void demander_fenetre(Vue* vue, const std::wstring& adresse) {
  auto* demande = creer_demande_fenetre(adresse);
  distribuer(vue, vue->fenetres, comme<ICoreWebView2NewWindowRequestedEventArgs>(demande), "NewWindowRequested");
  // Not handled and no view given: the engine would open a browser window of its own.
  journaliser({{"evenement", "nouvelle fenetre"},
               {"traitee", demande->traitee != FALSE},
               {"fenetreOuverte", demande->traitee == FALSE || demande->nouvelle != nullptr}});
  liberer_reference(demande);
}

void echouer_processus(Vue* vue, COREWEBVIEW2_PROCESS_FAILED_KIND genre) {
  distribuer_et_liberer<ICoreWebView2ProcessFailedEventArgs>(vue, vue->echecs, creer_echec(genre), "ProcessFailed");
}

Vue* creer_vue(int version_reglages) {
  // Built on the first call and shared by every view, so the entries must find their view through
  // the interface pointer and keep no state of their own.
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2Vtbl>();
    v->get_Settings = [](ICoreWebView2* i, ICoreWebView2Settings** s) {
      journal_vue("get_Settings");
      auto* reglages = de<Vue>(i)->reglages;
      // The caller receives a reference of its own to release, apart from the one the view holds.
      reglages->lpVtbl->AddRef(reglages);
      return *s = reglages, S_OK;
    };
    v->get_Source = [](ICoreWebView2* i, LPWSTR* s) {
      *s = copie_com(de<Vue>(i)->source);
      return S_OK;
    };
    v->Navigate = [](ICoreWebView2* i, LPCWSTR adresse) {
      journal_vue("Navigate", {{"uri", utf8(adresse)}});
      naviguer(de<Vue>(i), adresse);
      return S_OK;
    };
    // Reloads the last address that got past NavigationStarting, not one that was cancelled.
    v->Reload = [](ICoreWebView2* i) {
      journal_vue("Reload");
      naviguer(de<Vue>(i), de<Vue>(i)->source);
      return S_OK;
    };
    v->AddWebResourceRequestedFilter = [](ICoreWebView2* i, LPCWSTR filtre, COREWEBVIEW2_WEB_RESOURCE_CONTEXT c) {
      journal_vue("AddWebResourceRequestedFilter", {{"filtre", utf8(filtre)}, {"contexte", c}});
      de<Vue>(i)->filtres.emplace_back(filtre);
      return S_OK;
    };
    v->AddScriptToExecuteOnDocumentCreated = [](ICoreWebView2*, LPCWSTR script,
                                                ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* g) {
      journal_vue("AddScriptToExecuteOnDocumentCreated", {{"script", utf8(script)}, {"gestionnaire", g != nullptr}});
      // Tenu keeps the handler until the deferred call; a null handler is accepted and skipped.
      // The script itself is only logged.
      plus_tard([gestionnaire = Tenu(g)] {
        journaliser({{"evenement", "script enregistre"}});
        if (gestionnaire) gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), S_OK, L"script-1");
      });
      return S_OK;
    };
    v->ExecuteScript = [](ICoreWebView2*, LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* g) {
      journal_vue("ExecuteScript", {{"script", utf8(script)}});
      plus_tard([gestionnaire = Tenu(g)] {
        // The script isn't run, so the result is always the JSON text null.
        if (gestionnaire) gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), S_OK, L"null");
      });
      return S_OK;
    };
    v->PostWebMessageAsJson = [](ICoreWebView2*, LPCWSTR json) {
      journal_vue("PostWebMessageAsJson", {{"json", utf8(json)}});
      return S_OK;
    };
    v->PostWebMessageAsString = [](ICoreWebView2*, LPCWSTR texte) {
      journal_vue("PostWebMessageAsString", {{"texte", utf8(texte)}});
      return S_OK;
    };
// Defines the add and remove entries for one event; Liste must be the Vue member whose handler
// type matches Nom, or ajouter won't compile.
#define KORVEX_EVENEMENT(Nom, Liste)                                                                    \
  v->add_##Nom = [](ICoreWebView2* i, ICoreWebView2##Nom##EventHandler* g, EventRegistrationToken* j) { \
    journal_vue("add_" #Nom);                                                                           \
    *j = de<Vue>(i)->Liste.ajouter(g);                                                                  \
    return S_OK;                                                                                        \
  };                                                                                                    \
  v->remove_##Nom = [](ICoreWebView2* i, EventRegistrationToken j) {                                    \
    journal_vue("remove_" #Nom);                                                                        \
    de<Vue>(i)->Liste.retirer(j);                                                                       \
    return S_OK;                                                                                        \
  };
    KORVEX_EVENEMENT(NavigationStarting, navigation_debut)
    KORVEX_EVENEMENT(ContentLoading, contenu)
    KORVEX_EVENEMENT(NavigationCompleted, navigation_fin)
    KORVEX_EVENEMENT(WebResourceRequested, ressources)
    KORVEX_EVENEMENT(WebMessageReceived, messages)
    KORVEX_EVENEMENT(NewWindowRequested, fenetres)
    KORVEX_EVENEMENT(ProcessFailed, echecs)
#undef KORVEX_EVENEMENT
    return v;
  }();
  auto* vue = creer<Vue>(v, "vue", {&IID_ICoreWebView2});
  // The view keeps the reference obtained here, and its destructor releases it.
  vue->reglages = creer_reglages(version_reglages);
  return vue;
}

}  // namespace doublure
