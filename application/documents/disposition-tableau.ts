// Per-module alignment and spacing of table cells, kept on the device.
import type { TypeChamp } from '../engine/definitions/types';
import { ecrireJson, lireJson, type MagasinTextes } from './stockage-local';

export const CLE_DISPOSITION = 'korvex-table-align-v1';
/** Row id of heading cells in cell keys. */
export const LIGNE_ENTETE = '__header__';

export type AlignementH = 'left' | 'center' | 'right';
export type AlignementV = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

export interface CellStyle {
  h: AlignementH;
  v: AlignementV;
  pad: Densite;
}
export type EntreeStyle = Partial<CellStyle>;

export interface TableLayout {
  densiteGlobale: Densite;
  colonnes: Record<string, EntreeStyle>;
  cellules: Record<string, EntreeStyle>;
}

export const VALEURS_H: readonly AlignementH[] = ['left', 'center', 'right'];
export const VALEURS_V: readonly AlignementV[] = ['top', 'middle', 'bottom'];
export const DENSITES: readonly Densite[] = ['compact', 'normal', 'confort'];

/** Screen cell margins, vertical then horizontal. */
export const MARGES_ECRAN: Readonly<Record<Densite, string>> = {
  compact: '6px 9px',
  normal: '10px 12px',
  confort: '14px 16px',
};

/** PDF cell margins in points. */
export const MARGES_PDF: Readonly<Record<Densite, { horizontal: number; vertical: number }>> = {
  compact: { horizontal: 3.5, vertical: 3 },
  normal: { horizontal: 5, vertical: 4.8 },
  confort: { horizontal: 7.5, vertical: 7.2 },
};

export function estDensite(valeur: unknown): valeur is Densite {
  return DENSITES.includes(valeur as Densite);
}

export function dispositionParDefaut(): TableLayout {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

export function cleCellule(ligne: string, cle: string): string {
  return `${ligne}::${cle}`;
}

function normaliserEntree(entree: unknown): EntreeStyle | undefined {
  if (typeof entree !== 'object' || entree === null) return undefined;
  const valeur = entree as Record<string, unknown>;
  const propre: EntreeStyle = {};
  if (VALEURS_H.includes(valeur.h as AlignementH)) propre.h = valeur.h as AlignementH;
  if (VALEURS_V.includes(valeur.v as AlignementV)) propre.v = valeur.v as AlignementV;
  if (estDensite(valeur.pad)) propre.pad = valeur.pad;
  return Object.keys(propre).length > 0 ? propre : undefined;
}

function normaliserCarte(carte: unknown): Record<string, EntreeStyle> {
  const propre: Record<string, EntreeStyle> = {};
  if (typeof carte !== 'object' || carte === null || Array.isArray(carte)) return propre;
  for (const [cle, entree] of Object.entries(carte)) {
    const normale = normaliserEntree(entree);
    if (normale) propre[cle] = normale;
  }
  return propre;
}

/** Invalid values never reach a document: they are dropped here. */
export function normaliserDisposition(valeur: unknown): TableLayout {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return dispositionParDefaut();
  const d = valeur as Record<string, unknown>;
  return {
    densiteGlobale: estDensite(d.densiteGlobale) ? d.densiteGlobale : 'normal',
    colonnes: normaliserCarte(d.colonnes),
    cellules: normaliserCarte(d.cellules),
  };
}

function lireToutes(magasin?: MagasinTextes): Record<string, TableLayout> {
  const stocke = lireJson(CLE_DISPOSITION, magasin);
  const toutes: Record<string, TableLayout> = {};
  if (typeof stocke !== 'object' || stocke === null || Array.isArray(stocke)) return toutes;
  for (const [id, disposition] of Object.entries(stocke)) toutes[id] = normaliserDisposition(disposition);
  return toutes;
}

export function chargerDisposition(moduleId: string, magasin?: MagasinTextes): TableLayout {
  return lireToutes(magasin)[moduleId] ?? dispositionParDefaut();
}

export function sauvegarderDisposition(
  moduleId: string,
  disposition: TableLayout,
  magasin?: MagasinTextes,
): TableLayout {
  const normale = normaliserDisposition(disposition);
  ecrireJson(CLE_DISPOSITION, { ...lireToutes(magasin), [moduleId]: normale }, magasin);
  return normale;
}

export function reinitialiserDisposition(moduleId: string, magasin?: MagasinTextes): TableLayout {
  return sauvegarderDisposition(moduleId, dispositionParDefaut(), magasin);
}

export function definirCellule(disposition: TableLayout, ligne: string, cle: string, style: EntreeStyle): TableLayout {
  const cellule = cleCellule(ligne, cle);
  return {
    ...disposition,
    cellules: { ...disposition.cellules, [cellule]: { ...disposition.cellules[cellule], ...style } },
  };
}

export function definirColonne(disposition: TableLayout, cle: string, style: EntreeStyle): TableLayout {
  return { ...disposition, colonnes: { ...disposition.colonnes, [cle]: { ...disposition.colonnes[cle], ...style } } };
}

export function definirDensite(disposition: TableLayout, densite: Densite): TableLayout {
  return { ...disposition, densiteGlobale: densite };
}

/** Shown on the tool button: cell entries, column entries, and 1 for a density other than normal. */
export function nombreAjustements(disposition: TableLayout): number {
  return (
    Object.keys(disposition.cellules).length +
    Object.keys(disposition.colonnes).length +
    (disposition.densiteGlobale !== 'normal' ? 1 : 0)
  );
}

const DROITE_CALCULE =
  /total|reste|valeur|montant|cout|recette|solde|net|brut|prix|part|ecart|arriere|avance|moyenne|note|taux|qte|quantite|nb|nombre/;
const DROITE_AUTRE =
  /montant|prix|total|reste|solde|tarif|cout|recette|salaire|frais|ecolage|acompte|versement|qte|quantite|moyenne/;
const CENTRE_DEBUT = /^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant)/;

export function alignementParDefaut(cle: string, type: TypeChamp | undefined): AlignementH {
  const c = cle.toLowerCase();
  const t = type ?? 'texte';
  if (t === 'montant' || t === 'decimal' || t === 'entier') return 'right';
  if (t === 'calcule' ? DROITE_CALCULE.test(c) : DROITE_AUTRE.test(c)) return 'right';
  const nettoyee = c.trim();
  if (
    t === 'date' ||
    t === 'statut' ||
    CENTRE_DEBUT.test(nettoyee) ||
    /^id(?![a-z0-9])/.test(nettoyee) ||
    /date|statut|etat/.test(c)
  ) {
    return 'center';
  }
  return 'left';
}

export function resoudreStyle(
  disposition: TableLayout,
  ligne: string,
  cle: string,
  type: TypeChamp | undefined,
): CellStyle {
  const cellule = disposition.cellules[cleCellule(ligne, cle)];
  const colonne = disposition.colonnes[cle];
  return {
    h: cellule?.h ?? colonne?.h ?? alignementParDefaut(cle, type),
    v: cellule?.v ?? colonne?.v ?? 'middle',
    pad: cellule?.pad ?? colonne?.pad ?? disposition.densiteGlobale ?? 'normal',
  };
}

/** The cell the alignment bar works on: a heading (row `__header__`) or a body cell. */
export interface CibleAlignement {
  ligne: string;
  cle: string;
}
export type PorteeAlignement = 'cellule' | 'colonne';

/** A press on the bar: into the column or the cell entry; "Marges" alone sets the density. */
export function appliquerAlignement(
  disposition: TableLayout,
  cible: CibleAlignement | null,
  portee: PorteeAlignement,
  style: EntreeStyle,
): TableLayout {
  if (!cible) return style.pad ? definirDensite(disposition, style.pad) : disposition;
  return portee === 'colonne'
    ? definirColonne(disposition, cible.cle, style)
    : definirCellule(disposition, cible.ligne, cible.cle, style);
}
