// The product's identity as the engine sees it.
import { IDENTIFIANT_APPLICATION, NOM_PRODUIT, VERSION_PRODUIT } from '../../produit';
import type { ProductDefinition } from './types';

export const PRODUIT: ProductDefinition = {
  nom: NOM_PRODUIT,
  finalite:
    'Pilotez hors ligne vos chantiers de plomberie sanitaire et solaire : factures chantiers et dépannages fuites, barèmes sanitaires et chauffe-eaux, stocks tuyaux PVC/PER/raccords, carnet clients/aides et caisse plomberie.',
  identifiantPaquet: IDENTIFIANT_APPLICATION,
  version: VERSION_PRODUIT,
  codeCourt: 'SPX',
};

/** The certifying and signing party of certificates and the about screen. */
export const MARQUE = 'KORVEX';
