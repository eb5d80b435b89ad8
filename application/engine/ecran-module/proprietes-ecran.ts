// The module screen's whole properties: what the shell gives (contrat.ts) and what later parts
// of the shell add. Apart from the screen so its views can name them without importing it.
import type { ProprietesEcranModule } from './contrat';
import type { ActionFiche } from './actions-fiche';
import type { EnvoyeurMutation } from '../../mutation';
import type { OutilListe } from './outils-liste';
import type { UsePresentationListe } from './presentation-liste';
import type { Tables } from './useChargementModule';

/**
 * What later parts of the shell add: on a secondary device the tables of the sharing snapshot and
 * the Mutation sender; where training is offered, the way to switch this module into it.
 */
export interface PartageEcranModule {
  /** On a secondary device: the snapshot's tables. The list reloads whenever they change. */
  tablesExternes?: Tables;
  /** On a secondary device: sends one Mutation to the principal device (the remote writer). */
  envoyerMutation?: EnvoyeurMutation;
  surDemarrerFormation?: () => void;
  /** The record actions offered; the engine's own by default. */
  actions?: readonly ActionFiche[];
  /** The list tools of the list header's tools group; none by default. */
  outilsListe?: readonly OutilListe[];
  /** How the wide list draws its cells (alignment); plain cells by default. */
  presentationListe?: UsePresentationListe;
  /** Opens another view of the application through the shell's navigation. */
  surOuvrirVue?: (vue: string, parametres?: unknown) => void;
}

export type ProprietesEcranModuleComplet = ProprietesEcranModule & PartageEcranModule;
