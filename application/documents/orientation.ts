// The orientation remembered per document kind, and the last one chosen for any kind.
import { estOrientation, type Orientation, type TypeDocument } from './geometrie';
import { effacer, ecrireJson, lireJson, type MagasinTextes } from './stockage-local';

export const CLE_ORIENTATION = 'korvex-doc-orientation-v1';

export interface OrientationMemory {
  fiche: Orientation;
  liste: Orientation;
  vierge: Orientation;
  contrat: Orientation;
  derniere: Orientation;
}

const MEMBRES = ['fiche', 'liste', 'vierge', 'contrat', 'derniere'] as const;

export function orientationRecommandee(type: TypeDocument): Orientation {
  return type === 'liste' || type === 'vierge' ? 'landscape' : 'portrait';
}

export function memoireParDefaut(): OrientationMemory {
  return { fiche: 'portrait', liste: 'landscape', vierge: 'landscape', contrat: 'portrait', derniere: 'portrait' };
}

export function lireMemoireOrientation(magasin?: MagasinTextes): OrientationMemory {
  const memoire = memoireParDefaut();
  const stocke = lireJson(CLE_ORIENTATION, magasin);
  if (typeof stocke !== 'object' || stocke === null) return memoire;
  for (const membre of MEMBRES) {
    const valeur = (stocke as Record<string, unknown>)[membre];
    if (estOrientation(valeur)) memoire[membre] = valeur;
  }
  return memoire;
}

export function lireOrientation(type: TypeDocument, magasin?: MagasinTextes): Orientation {
  return lireMemoireOrientation(magasin)[type];
}

/** Remembers the choice for the kind and as the last one; the whole record is rewritten. */
export function choisirOrientation(
  type: TypeDocument,
  orientation: Orientation,
  magasin?: MagasinTextes,
): OrientationMemory {
  const memoire = { ...lireMemoireOrientation(magasin), [type]: orientation, derniere: orientation };
  ecrireJson(CLE_ORIENTATION, memoire, magasin);
  return memoire;
}

export function reinitialiserOrientation(magasin?: MagasinTextes): OrientationMemory {
  effacer(CLE_ORIENTATION, magasin);
  return memoireParDefaut();
}
