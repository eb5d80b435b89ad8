// List tools as data: what the list header's tools group offers (CSV, orientation, alignment,
// previews...). Each tool is a component of its own subsystem; the engine gives it the list's
// context and the screen's means, and draws the group. Adding one is a line in the shell's list.
import type { ComponentType } from 'react';
import type { Fiche } from '../definitions/types';
import type { ContexteAction } from './actions-fiche';
import type { Ecrivain } from './ecrivain';

export interface ContexteOutilListe extends ContexteAction {
  /** Every loaded record, before search and filter. */
  readonly toutes: readonly Fiche[];
  /** The displayed records, in order. */
  readonly affichees: readonly Fiche[];
  /** The selected records, in load order. */
  readonly selectionnees: readonly Fiche[];
}

/** What the module screen lends to a list tool. */
export interface MoyensOutilListe {
  /** Shows a sentence in the screen's message line. */
  afficherMessage(message: string): void;
  /** After records were written (an import): the list reloads and the shell is told. */
  donneesChangees(): Promise<void>;
  /** The screen's writer: the local store, or Mutations on a secondary device. */
  readonly ecrivain: Ecrivain;
  /** Opens another view of the application (a document viewer, ...), through the shell. */
  ouvrirVue(vue: string, parametres?: unknown): void;
}

export interface ProprietesOutilListe {
  readonly contexte: ContexteOutilListe;
  readonly moyens: MoyensOutilListe;
  /** Every tool closes the phone's tools drawer first. */
  fermerTiroir(): void;
}

export interface OutilListe {
  readonly id: string;
  /** Order in the group; lower first. */
  readonly ordre: number;
  offert(contexte: ContexteAction): boolean;
  readonly composant: ComponentType<ProprietesOutilListe>;
}

/** The tools the group offers in this context, in their order. */
export function outilsOfferts(outils: readonly OutilListe[], contexte: ContexteAction): OutilListe[] {
  return outils.filter((o) => o.offert(contexte)).sort((a, b) => a.ordre - b.ordre);
}
