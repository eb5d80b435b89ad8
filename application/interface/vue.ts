// What a view is, as data: the shell reads these records and names no screen. Each subsystem
// declares its views in its own `vues.ts`; the shell's list of them is coque/vues-enregistrees.ts.
import type { ComponentType } from 'react';
import type { EnvoyeurMutation } from '../mutation';
import type { ClasseEcran } from './classe-ecran';

/** The rights of the connected account (derived from its role by access/roles). */
export interface DroitsVue {
  readonly peutEcrire: boolean;
  readonly peutSupprimer: boolean;
  readonly peutGererEquipe: boolean;
  readonly peutGererParametres: boolean;
  readonly peutVoirAudit: boolean;
}

/** The sections of the phone and tablet menus that views may join; modules and session have their own. */
export type SectionMenu = 'navigation' | 'outils';

export interface EntreeSection {
  readonly section: SectionMenu;
  readonly libelle: string;
}

/** Where a view is listed. Absent menus do not list it; a view without any is opened by other views only. */
export interface MenusVue {
  readonly icone: string;
  /** Order among the views of the same menu section. */
  readonly ordre: number;
  /** The side bar of tablets and desktops: "navigation" before the modules, "outils" after. */
  readonly barreLaterale?: EntreeSection;
  /** The modules drawer of phones and tablets. */
  readonly tiroir?: EntreeSection;
  /** The "Plus" sheet of phones. */
  readonly plus?: EntreeSection;
  /** A button in the header of wider screens, with its accessible label. */
  readonly enTete?: string;
}

/** The sub-view a view reports; the bottom bar shows only over a list. */
export type SousVue = 'liste' | 'formulaire' | 'fiche';

/** A move asked by a view: another view, with what that view needs to open. */
export interface DemandeVue {
  readonly vue: string;
  readonly parametres?: unknown;
}

/** The organisation's name and currency: what every view may show. */
export interface StructureVue {
  readonly nomOrganisme: string;
  readonly devise: string;
}

/**
 * The organisation settings as the running application holds them. Their full shape belongs to
 * the documents subsystem; a view that edits them reads them as `ParametresVue<OrganisationSettings>`.
 */
export interface ParametresVue<S extends StructureVue = StructureVue> {
  readonly actuels: S;
  /** Replaces them in the running application at once (documents made from now on use them). */
  remplacer(structure: S): void;
  /** After a stored change: replaces them and, while sharing runs, publishes a fresh snapshot. */
  enregistres(structure: S): void;
}

/** The local-network sharing as the shell knows it. */
export interface EtatPartageVue {
  /** On the principal device: the sharing server runs. On a secondary device: the principal answers. */
  readonly actif: boolean;
  /** The address secondary devices open ("" when the server is stopped or on a secondary device). */
  readonly urlBase: string;
}

/** What the shell gives every view. */
export interface ProprietesVue<P = unknown> {
  readonly utilisateur: {
    readonly id: string;
    readonly identifiant: string;
    readonly nomComplet: string;
    readonly role: string;
  };
  readonly droits: DroitsVue;
  readonly secondaire: boolean;
  readonly modeFormation: boolean;
  readonly classe: ClasseEcran;
  /** Phone-class device (narrow, or a small touch screen): the form display follows it. */
  readonly appareilTelephone: boolean;
  /** The organisation's name and currency, for what the view shows. */
  readonly structure: StructureVue;
  /** The full organisation settings, to read and to replace. */
  readonly parametresOrganisation: ParametresVue;
  readonly partage: EtatPartageVue;
  /**
   * On a secondary device: the module tables of the sharing snapshot (offline queue laid over them)
   * and the sender of Mutations, which the module screen uses instead of the local store.
   */
  readonly tablesExternes?: Readonly<Record<string, readonly Record<string, unknown>[]>>;
  readonly envoyerMutation?: EnvoyeurMutation;
  /** Switches training mode; with a module, opens it in the mode just chosen. */
  basculerFormation(actif: boolean, moduleId?: string): void;
  /** The module the shell holds as current (the first one until another is opened). */
  readonly moduleCourant: string;
  /** What the view was opened with; undefined when opened from a menu. */
  readonly parametres: P | undefined;
  /** Opens another view through the shell's navigation (guarded, with history). */
  naviguer(demande: DemandeVue): void;
  /** Opens a module's screen the same way. */
  ouvrirModule(moduleId: string): void;
  /** After a successful write: the shell recounts the dashboard. */
  surDonneesChangees(): void;
  /** True while an entry in progress holds unsaved changes (views that protect an entry). */
  surModificationsEnCours(enCours: boolean): void;
  surSousVueChangee(sousVue: SousVue): void;
}

export interface DefinitionVue<P = unknown> {
  readonly id: string;
  readonly titreDefaut: string;
  readonly barreContextuelle: boolean;
  readonly barreBas: boolean;
  readonly boutonAccueil: boolean;
  /** Only an entry in progress in such a view stops a navigation. */
  readonly protegeSaisie: boolean;
  /** The rights that allow the view; absent: every account. */
  readonly autorisee?: (droits: DroitsVue) => boolean;
  /** False for views that exist only on the principal device. */
  readonly surSecondaire: boolean;
  readonly menus?: MenusVue;
  readonly composant: ComponentType<ProprietesVue<P>>;
}

/** A view is reachable when the rights allow it, and on a secondary device only when it exists there. */
export function vueAccessible(vue: DefinitionVue, droits: DroitsVue, secondaire: boolean): boolean {
  if (secondaire && !vue.surSecondaire) return false;
  return vue.autorisee === undefined || vue.autorisee(droits);
}

/**
 * What a view is unless its declaration says otherwise: the contextual bar with its home button,
 * no bottom bar, no entry to protect, and on the principal device only (a phone sees a screen
 * only when its declaration says so).
 */
const VUE_PAR_DEFAUT = {
  barreContextuelle: true,
  barreBas: false,
  boutonAccueil: true,
  protegeSaisie: false,
  surSecondaire: false,
} as const;

type Drapeau = keyof typeof VUE_PAR_DEFAUT;

/** A view's declaration: the flags that keep their default may be left out. */
export type DeclarationVue<P> = Omit<DefinitionVue<P>, Drapeau> & Partial<Pick<DefinitionVue<P>, Drapeau>>;

/** Declares a view whose screen reads its own kind of parameters. */
export function definirVue<P>(vue: DeclarationVue<P>): DefinitionVue {
  return { ...VUE_PAR_DEFAUT, ...vue } as unknown as DefinitionVue;
}
