// What a report is, as data: the engine reads these declarations and names no module itself.
import type { ValeursFiche } from '../engine/definitions/types';

export type FormatValeur = 'monnaie' | 'nombre';

/** One summed column: a field of the source module (computed fields recomputed), or a value drawn from the record. */
export interface ColonneRapport {
  readonly libelle: string;
  readonly champ?: string;
  readonly valeur?: (fiche: ValeursFiche) => number;
  readonly format: FormatValeur;
}

/** How the rows are formed: one per month of the date field, one per value of a field, one per record. */
export type GroupeRapport =
  | { readonly par: 'mois' }
  | { readonly par: 'champ'; readonly champ: string }
  | { readonly par: 'fiche'; readonly champ: string };

export type OrdreRapport = 'naturel' | 'decroissant';

export interface DefinitionRapport {
  readonly id: string;
  readonly titre: string;
  /** Source module id. */
  readonly module: string;
  /** The date field whose month places a record; with it, the period applies. */
  readonly champDate?: string;
  readonly groupe: GroupeRapport;
  /** Heading of the row label column. */
  readonly libelleGroupe: string;
  readonly colonnes: readonly ColonneRapport[];
  /** Records kept; absent: all of them. */
  readonly filtre?: (fiche: ValeursFiche) => boolean;
  /** A row per choice of the grouping field, even those no record holds. */
  readonly tousLesChoix?: boolean;
  /** "decroissant": largest first column first. */
  readonly ordre?: OrdreRapport;
  /** A "Nombre" column counting the records of each row. */
  readonly compter?: string;
  /** Net of two columns (in minus out) per row, and its running balance from before the period. */
  readonly solde?: { readonly entree: number; readonly sortie: number };
  /** The columns drawn side by side in a bar chart, one group per row. */
  readonly graphique?: readonly number[];
  /** A total row under the table. */
  readonly totaux?: boolean;
  /** The screen's test id of its table. */
  readonly testId: string;
  /** Each row offers a WhatsApp reminder to the client it names. */
  readonly relance?: { readonly moduleContacts: string; readonly champNom: string };
}
