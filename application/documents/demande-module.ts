// What the module screen's document actions ask for, from what the screen holds: the records,
// the organisation settings the shell holds (never the device's own store, which a secondary
// device leaves empty) and the orientations, the list's as chosen during the visit.
import type { ContexteAction } from '../engine/ecran-module/actions-fiche';
import type { Fiche } from '../engine/definitions/types';
import type { DemandeDocument } from './actions';
import type { Orientation, TypeDocument } from './geometrie';
import { choisirOrientation, lireOrientation } from './orientation';
import { fusionnerParametres, type OrganisationSettings } from './parametres-organisation';

/** The settings of every document: the shell's, merged over the defaults (an older snapshot may lack members). */
export function parametresDocuments(contexte: Pick<ContexteAction, 'structure'>): OrganisationSettings {
  return fusionnerParametres(contexte.structure);
}

// The list orientation chosen during each visit of a module; a new visit starts without one.
const choixListe = new WeakMap<object, Orientation>();
const abonnes = new Set<() => void>();

export function sAbonnerOrientationListe(abonne: () => void): () => void {
  abonnes.add(abonne);
  return () => abonnes.delete(abonne);
}

/** A list orientation chosen (list tools or a list's viewer): remembered, and kept for the visit. */
export function choisirOrientationListe(visite: object, orientation: Orientation): void {
  choisirOrientation('liste', orientation);
  choixListe.set(visite, orientation);
  for (const abonne of abonnes) abonne();
}

/** The list's orientation: the one chosen during this visit, else the remembered one. */
export function orientationListe(visite: object): Orientation {
  return choixListe.get(visite) ?? lireOrientation('liste');
}

/** The blank form follows a list orientation changed during this visit, else its own remembered one. */
export function orientationVierge(visite: object): Orientation {
  return choixListe.get(visite) ?? lireOrientation('vierge');
}

export function demandeModule(
  contexte: ContexteAction,
  fiches: readonly Fiche[],
  typeDocument: TypeDocument,
  titre: string,
): DemandeDocument {
  return {
    module: contexte.module,
    fiches,
    typeDocument,
    titre,
    orientation: typeDocument === 'liste' ? orientationListe(contexte.visite) : lireOrientation(typeDocument),
    structure: parametresDocuments(contexte),
  };
}
