// The event arguments the double hands to the layer's handlers.
#pragma once
#include "objet.hpp"

namespace doublure {

// BOOL rather than bool for the flags here, the type WebView2's own getters and setters exchange.
struct DebutNavigation : Objet {
  std::wstring adresse;
  int numero = 0;
  BOOL annulee = FALSE;
};
struct ChargementContenu : Objet {
  int numero = 0;
};
struct FinNavigation : Objet {
  int numero = 0;
};
struct RequeteRessource : Objet {
  std::wstring adresse;
};
// Both interface pointers are raw, so no member gives back their references by itself. Objet has
// no virtual destructor: an object made by creer is deleted through its concrete type, which is
// why the destructor declared here runs.
struct DemandeRessource : Objet {
  ICoreWebView2WebResourceRequest* requete = nullptr;   // held
  ICoreWebView2WebResourceResponse* reponse = nullptr;  // held once given
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT contexte{};
  ~DemandeRessource();
};
struct ReponseRessource : Objet {
  IStream* contenu = nullptr;  // the layer's stream, held
  int statut = 0;
  std::wstring raison;
  std::wstring entetes;
  ~ReponseRessource();
};
struct MessageRecu : Objet {
  std::wstring source;
  std::wstring texte;
};
struct DemandeFenetre : Objet {
  std::wstring adresse;
  BOOL traitee = FALSE;
  // Null tells a request the layer left without a window from one it answered.
  ICoreWebView2* nouvelle = nullptr;  // held when the layer gives one
  ~DemandeFenetre();
};
struct EchecProcessus : Objet {
  COREWEBVIEW2_PROCESS_FAILED_KIND type_echec{};
};

DebutNavigation* creer_debut_navigation(const std::wstring& adresse, int numero);
ChargementContenu* creer_chargement_contenu(int numero);
FinNavigation* creer_fin_navigation(int numero);
DemandeRessource* creer_demande_ressource(const std::wstring& adresse, COREWEBVIEW2_WEB_RESOURCE_CONTEXT contexte);
MessageRecu* creer_message(const std::wstring& source, const std::wstring& texte);
DemandeFenetre* creer_demande_fenetre(const std::wstring& adresse);
EchecProcessus* creer_echec(COREWEBVIEW2_PROCESS_FAILED_KIND genre);
// The result must already carry one reference for its receiver: CreateWebResourceResponse passes
// it straight to the layer without an AddRef.
ICoreWebView2WebResourceResponse* creer_reponse(IStream* contenu, int statut, LPCWSTR raison, LPCWSTR entetes);

}  // namespace doublure
