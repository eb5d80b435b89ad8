// Record actions as data: what each is called in each place that offers it, when it is offered,
// and what it does. The detail view, the row action sheet and the selection bar draw from one
// list; later subsystems add theirs in the shell's list of registered actions.
import type { ComponentType } from 'react';
import { succes, type Resultat } from '../../resultat';
import { libelleFiche } from '../champs/valeurs';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import type { ClasseEcran, DroitsFiches, StructureEcranModule } from './contrat';
import { MESSAGE_WHATSAPP_OUVERT } from './whatsapp';

/** The places that offer record actions: one record (detail view, row sheet) or the selection. */
export type LieuAction = 'fiche' | 'feuille' | 'selection';

export interface ContexteAction {
  readonly module: ModuleDefinition;
  readonly droits: DroitsFiches;
  readonly secondaire: boolean;
  readonly modeFormation: boolean;
  /** Desktop or phone: some actions are offered or named differently on a phone. */
  readonly classeEcran: ClasseEcran;
  /**
   * The organisation settings as the shell holds them: the principal's current ones (edits not
   * yet stored included), or on a secondary device those of the sharing snapshot.
   */
  readonly structure: StructureEcranModule;
  /**
   * Fresh each time the module is entered: what a subsystem keeps for one visit of the module
   * (an orientation chosen during it...), it keeps against this.
   */
  readonly visite: object;
}

export interface ContexteExecution extends ContexteAction {
  readonly lieu: LieuAction;
}

/** What the module screen lends to an action. */
export interface OutilsAction {
  ouvrirFiche(fiche: Fiche): void;
  ouvrirModification(fiche: Fiche): void;
  /** Opens the delete confirmation for these records, named as given. */
  demanderSuppression(ids: string[], nom: string): void;
  envoyerWhatsApp(fiche: Fiche): Promise<void>;
  /** Opens another view of the application (a document viewer, ...), through the shell. */
  ouvrirVue(vue: string, parametres?: unknown): void;
  /** Shows a sentence in the screen's message line (for what an action reports later, from a viewer...). */
  afficherMessage(message: string): void;
}

export interface PresentationAction {
  /** The label; for the selection it receives the number of selected records. */
  libelle(nombre: number, contexte: ContexteAction): string;
  testId?(module: ModuleDefinition, fiche: Fiche | undefined): string;
  classe?: string;
  /** Takes the focus when the row sheet opens. */
  focusInitial?: boolean;
  /** Order in this place, when it differs from the action's. */
  ordre?: number;
  /** Drawn in place of the button: a control that does its work itself (a choice, ...). */
  controle?: ComponentType<ProprietesControleAction>;
}

export interface ProprietesControleAction {
  readonly contexte: ContexteAction;
  /** The record, or the selected records. */
  readonly fiches: readonly Fiche[];
}

export interface ActionFiche {
  readonly id: string;
  readonly icone?: string;
  /** Order in every place; lower first. */
  readonly ordre: number;
  readonly lieux: Partial<Record<LieuAction, PresentationAction>>;
  offerte(contexte: ContexteAction): boolean;
  /**
   * `fiches`: the record, or the selected records. A message, when given, shows in the message bar.
   * Absent for an action drawn as a control in every place.
   */
  executer?(fiches: readonly Fiche[], outils: OutilsAction, contexte: ContexteExecution): Promise<Resultat<unknown>>;
  /** Work started ahead, at the first sign the action may run: its button pointed at or focused. */
  preparer?(): void;
}

const texte = (t: string) => () => t;

export const ACTION_OUVRIR: ActionFiche = {
  id: 'ouvrir',
  ordre: 10,
  lieux: {
    feuille: {
      libelle: texte('Ouvrir la fiche détaillée'),
      testId: (_m, f) => `action-ouvrir-${f?.id}`,
      focusInitial: true,
    },
  },
  offerte: () => true,
  executer: async ([fiche], outils) => (outils.ouvrirFiche(fiche), succes(undefined)),
};

export const ACTION_MODIFIER: ActionFiche = {
  id: 'modifier',
  ordre: 20,
  lieux: {
    fiche: { libelle: texte('Modifier'), testId: (m) => `modifier-fiche-${m.id}`, classe: 'korvex-bouton-principal' },
    feuille: { libelle: texte("Modifier l'enregistrement"), testId: (_m, f) => `modifier-ligne-${f?.id}` },
  },
  offerte: (c) => c.droits.peutEcrire,
  executer: async ([fiche], outils) => (outils.ouvrirModification(fiche), succes(undefined)),
};

export const ACTION_SUPPRIMER: ActionFiche = {
  id: 'supprimer',
  ordre: 5,
  lieux: {
    fiche: {
      libelle: texte('Supprimer'),
      testId: (m) => `supprimer-fiche-${m.id}`,
      classe: 'korvex-bouton-danger-discret',
    },
    feuille: { libelle: texte('Supprimer'), classe: 'korvex-action-danger', ordre: 90 },
    selection: { libelle: (n) => `Supprimer (${n})`, classe: 'korvex-bouton-danger' },
  },
  offerte: (c) => c.droits.peutSupprimer,
  executer: async (fiches, outils, contexte) => {
    outils.demanderSuppression(
      fiches.map((f) => f.id),
      nomSuppression(fiches, contexte),
    );
    return succes(undefined);
  },
};

/** How the confirmation names what goes, after the place that asked. */
function nomSuppression(fiches: readonly Fiche[], contexte: ContexteExecution): string {
  if (contexte.lieu === 'selection') return `${fiches.length} élément(s) sélectionné(s)`;
  if (contexte.lieu === 'fiche') return `cette fiche (${contexte.module.objetCentral})`;
  return libelleFiche(fiches[0]);
}

export const ACTION_WHATSAPP: ActionFiche = {
  id: 'whatsapp',
  ordre: 30,
  lieux: { fiche: { libelle: texte('WhatsApp'), classe: 'korvex-bouton-whatsapp' } },
  offerte: () => true,
  executer: async ([fiche], outils) => {
    await outils.envoyerWhatsApp(fiche);
    return succes(undefined, MESSAGE_WHATSAPP_OUVERT);
  },
};

/** The record engine's own actions; the shell's list adds those of other subsystems. */
export const ACTIONS_FICHE_MOTEUR: readonly ActionFiche[] = [
  ACTION_OUVRIR,
  ACTION_MODIFIER,
  ACTION_SUPPRIMER,
  ACTION_WHATSAPP,
];

/** The actions a place offers in this context, in their order. */
export function actionsOffertes(
  actions: readonly ActionFiche[],
  lieu: LieuAction,
  contexte: ContexteAction,
): ActionFiche[] {
  const ordre = (a: ActionFiche) => a.lieux[lieu]?.ordre ?? a.ordre;
  return actions.filter((a) => a.lieux[lieu] !== undefined && a.offerte(contexte)).sort((a, b) => ordre(a) - ordre(b));
}
