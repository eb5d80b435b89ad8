import type { Fiche, ModuleDefinition } from '../definitions/types';
import type { CriteresListe } from '../liste';
import type { PresentationListe } from './presentation-liste';

/** What both list layouts receive from the module screen. */
export interface ProprietesListe {
  module: ModuleDefinition;
  /** The displayed records, in order. */
  fiches: readonly Fiche[];
  criteres: CriteresListe;
  devise: string;
  selection: ReadonlySet<string>;
  peutEcrire: boolean;
  surTri(cle: string): void;
  surSelection(id: string, choisi: boolean): void;
  surToutSelectionner(choisi: boolean): void;
  surOuvrir(fiche: Fiche): void;
  surModifier(fiche: Fiche): void;
  surActions(fiche: Fiche): void;
  /** How the wide list draws its cells, when a subsystem says so. */
  presentation?: PresentationListe | null;
}
