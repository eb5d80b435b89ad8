// Documents built from a module's fields and list columns: record sheets, list statements and
// blank entry forms. A request is built afresh, dated today, each time it is needed.
import { aujourdhui } from '../engine/champs/dates';
import { estMontantListe } from '../engine/champs/montants';
import { formatMonnaie, nombreOuZero } from '../engine/champs/nombres';
import type { Fiche, FieldDefinition, ModuleDefinition } from '../engine/definitions/types';
import { LIGNE_ENTETE, resoudreStyle, type CellStyle, type TableLayout } from './disposition-tableau';
import { GEOMETRIE, type Orientation, type TypeDocument } from './geometrie';
import type { OrganisationSettings } from './parametres-organisation';
import type { DocumentRequest } from './requete';

export const TITRES = {
  etat: (nom: string) => `État — ${nom}`,
  selection: (nom: string) => `${nom} — Sélection`,
  vierge: (nom: string) => `Fiche de saisie vierge — ${nom}`,
} as const;

/** How many records are laid out between two pauses of a long build. */
const LIGNES_PAR_TRANCHE = 400;

/** Lets the page paint and answer input during a long build. */
export function cederLaMain(): Promise<void> {
  return new Promise((resoudre) => setTimeout(resoudre, 0));
}

function champ(module: ModuleDefinition, cle: string): FieldDefinition | undefined {
  return module.champs.find((c) => c.cle === cle);
}

function vide(valeur: unknown): boolean {
  return valeur === undefined || valeur === null || String(valeur).trim() === '';
}

/** The list statement's columns: the list columns, widened in landscape with further fields. */
export function colonnesEtat(module: ModuleDefinition, orientation: Orientation): string[] {
  const max = GEOMETRIE[orientation].maxColonnes;
  const colonnes = [...module.colonnes];
  if (orientation === 'landscape') {
    for (const c of module.champs) {
      if (colonnes.length >= max) break;
      if (!colonnes.includes(c.cle) && c.type !== 'textarea') colonnes.push(c.cle);
    }
  }
  return colonnes.slice(0, max);
}

function reference(fiche: Fiche, premiere: string | undefined): string {
  const valeur = premiere === undefined ? undefined : fiche[premiere];
  return vide(valeur) ? String(fiche.id ?? '').slice(0, 8) : String(valeur);
}

export interface ContexteDocument {
  module: ModuleDefinition;
  structure: OrganisationSettings;
  orientation: Orientation;
  /** Money format currency; the organisation's `devise` when absent. */
  devise?: string;
  maintenant?: Date;
}

function devise(contexte: ContexteDocument): string {
  return contexte.devise || contexte.structure.devise || 'FCFA';
}

/** Every field of one record as a pair of label and value. */
export function requeteFiche(contexte: ContexteDocument, fiche: Fiche, titre?: string): DocumentRequest {
  const { module, orientation } = contexte;
  const paires = module.champs.map((c) => {
    const valeur = fiche[c.cle];
    const texte = estMontantListe(c)
      ? formatMonnaie(valeur, devise(contexte))
      : vide(valeur)
        ? '—'
        : String(valeur).trim();
    return [c.libelle, texte];
  });
  let entetes: string[];
  let lignes: string[][];
  let largeursColonnes: number[];
  if (orientation === 'landscape') {
    const moitie = Math.ceil(paires.length / 2);
    entetes = ['Rubrique', 'Information', 'Rubrique', 'Information'];
    lignes = paires.slice(0, moitie).map((gauche, i) => [...gauche, ...(paires[i + moitie] ?? ['', ''])]);
    largeursColonnes = [19, 31, 19, 31];
  } else {
    entetes = ['Rubrique', 'Information enregistrée'];
    lignes = paires;
    largeursColonnes = [34, 66];
  }
  return {
    titre: titre ?? module.objetCentral,
    reference: reference(fiche, module.colonnes[0]),
    dateDocument: aujourdhui(contexte.maintenant),
    structure: contexte.structure,
    entetes,
    lignes,
    alignements: entetes.map(() => 'left'),
    largeursColonnes,
    densiteTableau: 'normal',
    signable: true,
    orientation,
    typeDocument: 'fiche',
  };
}

function celluleEtat(c: FieldDefinition | undefined, valeur: unknown, monnaie: string): string {
  if (c && estMontantListe(c)) return formatMonnaie(valeur, monnaie);
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

/**
 * One row per record. Long lists are built in slices with pauses between them, so the page
 * keeps painting; the request is the same as built in one go.
 */
export async function requeteEtat(
  contexte: ContexteDocument,
  fiches: readonly Fiche[],
  titre: string,
  disposition: TableLayout,
  typeDocument: TypeDocument = 'liste',
): Promise<DocumentRequest> {
  const { module, orientation } = contexte;
  const monnaie = devise(contexte);
  const cles = colonnesEtat(module, orientation);
  const champs = cles.map((cle) => champ(module, cle));
  const montants = champs.map((c) => c !== undefined && estMontantListe(c));
  const alignementsEntetes = cles.map((cle, i) => resoudreStyle(disposition, LIGNE_ENTETE, cle, champs[i]?.type));
  const lignes: string[][] = [];
  const alignementsCellules: CellStyle[][] = [];
  const sommes = cles.map(() => 0);
  for (let debut = 0; debut < fiches.length; debut += LIGNES_PAR_TRANCHE) {
    if (debut > 0) await cederLaMain();
    for (const fiche of fiches.slice(debut, debut + LIGNES_PAR_TRANCHE)) {
      const id = String(fiche.id ?? '');
      lignes.push(cles.map((cle, i) => celluleEtat(champs[i], fiche[cle], monnaie)));
      alignementsCellules.push(cles.map((cle, i) => resoudreStyle(disposition, id, cle, champs[i]?.type)));
      cles.forEach((cle, i) => {
        if (montants[i]) sommes[i] += nombreOuZero(fiche[cle]);
      });
    }
  }
  const requete: DocumentRequest = {
    titre,
    dateDocument: aujourdhui(contexte.maintenant),
    structure: contexte.structure,
    entetes: cles.map((cle, i) => champs[i]?.libelle ?? cle),
    lignes,
    alignements: alignementsEntetes.map((s) => s.h),
    alignementsEntetes,
    alignementsCellules,
    densiteTableau: disposition.densiteGlobale,
    signable: true,
    orientation,
    typeDocument,
  };
  if (montants.some(Boolean) && fiches.length > 1) {
    requete.ligneTotaux = cles.map((_, i) =>
      i === 0 ? `TOTAL (${fiches.length})` : montants[i] ? formatMonnaie(sommes[i], monnaie) : '',
    );
  }
  if (fiches.length === 1) requete.reference = reference(fiches[0], cles[0]);
  return requete;
}

/**
 * The request a record view or list hands to the renderers: a record sheet for exactly one
 * record shown as a sheet, a list statement otherwise.
 */
export async function requeteDocument(
  contexte: ContexteDocument,
  fiches: readonly Fiche[],
  typeDocument: TypeDocument,
  titre: string,
  disposition: TableLayout,
): Promise<DocumentRequest> {
  if (typeDocument === 'fiche' && fiches.length === 1) return requeteFiche(contexte, fiches[0], titre);
  return requeteEtat(contexte, fiches, titre, disposition, typeDocument);
}

/** Empty numbered rows to fill in on paper. */
export function requeteVierge(contexte: ContexteDocument): DocumentRequest {
  const { module, orientation } = contexte;
  const geometrie = GEOMETRIE[orientation];
  const champs = module.champs.filter((c) => c.type !== 'calcule').slice(0, geometrie.maxChampsVierge);
  const entetes = ['Repère', ...champs.map((c) => c.libelle), 'Reporté', 'Réf. app'];
  const lignes = Array.from({ length: geometrie.lignesVierge }, (_, i) => [
    String(i + 1),
    ...champs.map(() => ''),
    '[ ]',
    '',
  ]);
  return {
    titre: TITRES.vierge(module.nom),
    dateDocument: aujourdhui(contexte.maintenant),
    structure: contexte.structure,
    entetes,
    lignes,
    alignements: entetes.map(() => 'left'),
    densiteTableau: 'normal',
    signable: false,
    orientation,
    typeDocument: 'vierge',
  };
}
