// What the shell gives the module screen, and how the two share the back action.
//
// The shell mounts one module screen for the current module. It gives it a fresh React key
// each time the user enters a module (another module, the training mode switched, or a
// navigation to the same module confirmed over a dirty form), so the screen runs its
// "entering a module" work on mount only: list view, list state memory, records loaded.
// The page scrolls with the window: the screen remembers and restores `window.scrollY`.

/** The module screen's own views. The shell hides its bottom bar outside "liste". */
export type VueModule = 'liste' | 'formulaire' | 'fiche';

/** Screen classes: phones under 640 px, tablets 640 to 1023 px, desktops from 1024 px. */
export type ClasseEcran = 'telephone' | 'tablette' | 'bureau';

/** The part of the organisation settings the module screen reads. */
export interface StructureEcranModule {
  readonly nomOrganisme: string;
}

export interface ProprietesEcranModule {
  /** The module shown: "module1" to "module5"; the screen finds its definition by id. */
  readonly moduleId: string;
  /** `identifiant` of the connected user, written into the journal by store writes. */
  readonly utilisateur: string;
  /** Role of the connected user; the screen derives `peutEcrire` and `peutSupprimer` from it. */
  readonly role: string;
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

// Events of the application's back action (on `window`, no payload).
export const EVENEMENT_RETOUR = 'korvex-back';
/** Cancelable: a screen that handled it prevents its default, and the shell stops there. */
export const EVENEMENT_RETOUR_MODULE = 'korvex-back-module';
/** Closes an open calendar panel. */
export const EVENEMENT_RETOUR_CALENDRIER = 'korvex-back-cal';

/** An open calendar panel of the date input; the back action closes it before anything else. */
export const SELECTEUR_PANNEAU_CALENDRIER = '[data-testid^="calendrier-popover-"]';

/**
 * Listens to the module back event for as long as the screen lives. `traiter` closes what it can
 * (dialogs, then the form or the detail view) and says whether it acted. Returns the unsubscribe.
 */
export function ecouterRetourModule(traiter: () => boolean): () => void {
  const ecouteur = (evenement: Event) => {
    if (traiter()) evenement.preventDefault();
  };
  window.addEventListener(EVENEMENT_RETOUR_MODULE, ecouteur);
  return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, ecouteur);
}

/** Listens to the calendar back event; returns the unsubscribe. */
export function ecouterRetourCalendrier(fermer: () => void): () => void {
  const ecouteur = () => fermer();
  window.addEventListener(EVENEMENT_RETOUR_CALENDRIER, ecouteur);
  return () => window.removeEventListener(EVENEMENT_RETOUR_CALENDRIER, ecouteur);
}

/** Starts the application's back action, as the header's back button and any "Retour" do. */
export function demanderRetour(): void {
  window.dispatchEvent(new Event(EVENEMENT_RETOUR));
}
