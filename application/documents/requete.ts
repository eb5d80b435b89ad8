// What a renderer receives: one document, already laid out as texts and styles.
import type { OrganisationSettings } from './parametres-organisation';
import type { AlignementH, CellStyle, Densite } from './disposition-tableau';
import type { Orientation, TypeDocument } from './geometrie';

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
}
