// What a renderer receives: one document, already laid out as texts and styles.
import type { OrganisationSettings } from './parametres-organisation';
import type { AlignementH, CellStyle, Densite } from './disposition-tableau';
import type { Orientation, TypeDocument } from './geometrie';

/** A titled part of a statement: an optional SVG chart (drawn as vectors), then its table. */
export interface SectionDocument {
  titre: string;
  svg?: string;
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  alignements?: AlignementH[];
}

export interface DocumentRequest {
  titre: string;
  reference?: string;
  /** JJ/MM/AAAA, the local day the document is produced. */
  dateDocument: string;
  structure: OrganisationSettings;
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  alignements?: AlignementH[];
  alignementsEntetes?: CellStyle[];
  alignementsCellules?: CellStyle[][];
  /** Percentages; used only with one entry per heading. */
  largeursColonnes?: number[];
  densiteTableau?: Densite;
  signable: boolean;
  orientation?: Orientation;
  typeDocument?: TypeDocument;
  /** Statements: sections after the main table (which is left out when it has no heading). */
  sections?: SectionDocument[];
}
