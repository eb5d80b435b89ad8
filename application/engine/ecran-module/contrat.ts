// What the shell gives the module screen.
import type { ClasseEcran } from '../../interface/classe-ecran';

export type { ClasseEcran };
//
// The shell mounts one module screen for the current module. It gives it a fresh React key
// each time the user enters a module (another module, the training mode switched, or a
// navigation to the same module confirmed over a dirty form), so the screen runs its
// "entering a module" work on mount only: list view, list state memory, records loaded.
// The page scrolls with the window: the screen remembers and restores `window.scrollY`.

/** The module screen's own views. The shell hides its bottom bar outside "liste". */
export type VueModule = 'liste' | 'formulaire' | 'fiche';

/** The rights the record engine reads; the account's full rights record fits here as it is. */
export interface DroitsFiches {
  readonly peutEcrire: boolean;
  readonly peutSupprimer: boolean;
}

/** The part of the organisation settings the module screen reads. */
export interface StructureEcranModule {
  readonly nomOrganisme: string;
}

export interface ProprietesEcranModule {
  /** The module shown: "module1" to "module5"; the screen finds its definition by id. */
  readonly moduleId: string;
  /** `identifiant` of the connected user, written into the journal by store writes. */
  readonly utilisateur: string;
  /** The rights of the connected user's role (the shell derives them from the role). */
  readonly droits: DroitsFiches;
  /** The organisation's currency, for every amount shown. */
  readonly devise: string;
  readonly structure: StructureEcranModule;
  /** Training mode: the screen works on training records only. */
  readonly modeFormation: boolean;
  readonly classeEcran: ClasseEcran;
  /** After every successful write or delete: the shell recounts the dashboard. */
  surDonneesChangees(): void;
  /** True while the form is open and holds unsaved changes; false otherwise. */
  surModificationsEnCours(enCours: boolean): void;
  /** The view now shown by the screen. */
  surVueChangee(vue: VueModule): void;
}
