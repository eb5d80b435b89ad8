// Pieces of the WebKitGTK host shared between its files.
#pragma once
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "platform/plateforme.hpp"
#include "platform/pont.hpp"

namespace korvex::plateforme {

// Answers one request of the custom scheme from the configured interface.
void servir_requete_schema(WebKitURISchemeRequest* requete, const ConfigurationHote& configuration);

// The bridge's side in the host: the commands, and what is known of the page that may call them.
struct Pont {
  const ConfigurationHote& configuration;
  EtatPont etat;
};

// Follows the view's loads for the bridge.
void suivre_navigation(WebKitWebView* vue, Pont& pont);

// Registers the reply channel and the document-start script that publishes the bridge object,
// both for the pages of the interface's own origin only.
void installer_pont(WebKitUserContentManager* contenu, Pont& pont);

}  // namespace korvex::plateforme
