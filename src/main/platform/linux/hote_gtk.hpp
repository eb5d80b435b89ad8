// Pieces of the WebKitGTK host shared between its files.
#pragma once
#include <webkit2/webkit2.h>

#include "platform/plateforme.hpp"

namespace korvex::plateforme {

// Answers one request of the custom scheme from the configured interface.
void servir_requete_schema(WebKitURISchemeRequest* requete, const ConfigurationHote& configuration);

// The bridge's side in the host: the commands, and the view whose page may call them.
struct Pont {
  const ConfigurationHote& configuration;
  WebKitWebView* vue = nullptr;  // set once the view exists
};

// Registers the reply channel and the document-start script that publishes the bridge object,
// both for the pages of the interface's own origin only.
void installer_pont(WebKitUserContentManager* contenu, Pont& pont);

}  // namespace korvex::plateforme
