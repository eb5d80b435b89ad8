// Pieces of the WebKitGTK host shared between its files.
#pragma once
#include <webkit2/webkit2.h>

#include "platform/plateforme.hpp"

namespace korvex::plateforme {

// Answers one request of the custom scheme from the configured interface.
void servir_requete_schema(WebKitURISchemeRequest* requete, const ConfigurationHote& configuration);

// Registers the reply channel and the document-start script that publishes the bridge object.
void installer_pont(WebKitUserContentManager* contenu, const ConfigurationHote& configuration);

}  // namespace korvex::plateforme
