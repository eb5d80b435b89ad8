// CSV files of a module's records: written byte for byte for spreadsheets (BOM, ";", CR LF,
// no final line ending) and read back leniently (";" or ",", keys or labels, any case).
import { aujourdhui } from '../engine/champs/dates';
import type { Fiche, ModuleDefinition, ValeurChamp } from '../engine/definitions/types';
import { enregistrerFichier } from '../host/fichiers';
import { echec, succes, type Resultat } from '../resultat';
import { cederLaMain } from './assemblage';
import { MESSAGES_DOCUMENTS } from './messages';

export const TYPE_MIME_CSV = 'text/csv;charset=utf-8';
const BOM = '\uFEFF';
const NUMERIQUES = new Set(['entier', 'decimal', 'montant']);

export function champCsv(texte: string): string {
  return /[;"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}

/** The stored value unformatted: numbers as the standard conversion writes them. */
export function valeurCsv(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '';
  return String(valeur);
}

export function texteCsv(module: ModuleDefinition, fiches: readonly Fiche[]): string {
  const lignes = [module.champs.map((c) => champCsv(c.libelle)).join(';')];
  for (const fiche of fiches) lignes.push(module.champs.map((c) => champCsv(valeurCsv(fiche[c.cle]))).join(';'));
  return BOM + lignes.join('\r\n');
}

export function nomFichierCsv(moduleId: string, maintenant: Date = new Date()): string {
  return `${moduleId}-${aujourdhui(maintenant).replace(/\//g, '-')}.csv`;
}

const ALPHABET = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');

/** Standard base64; a table walk, since building a binary string for btoa takes seconds on big lists. */
export function base64Octets(octets: Uint8Array): string {
  const natif = (octets as Uint8Array & { toBase64?: () => string }).toBase64;
  if (typeof natif === 'function') return natif.call(octets);
  const sortie = new Uint8Array(Math.ceil(octets.length / 3) * 4);
  let j = 0;
  let i = 0;
  for (; i + 2 < octets.length; i += 3) {
    const n = (octets[i] << 16) | (octets[i + 1] << 8) | octets[i + 2];
    sortie[j++] = ALPHABET[n >> 18];
    sortie[j++] = ALPHABET[(n >> 12) & 63];
    sortie[j++] = ALPHABET[(n >> 6) & 63];
    sortie[j++] = ALPHABET[n & 63];
  }
  if (i < octets.length) {
    const n = (octets[i] << 16) | ((octets[i + 1] ?? 0) << 8);
    sortie[j++] = ALPHABET[n >> 18];
    sortie[j++] = ALPHABET[(n >> 12) & 63];
    sortie[j++] = i + 1 < octets.length ? ALPHABET[(n >> 6) & 63] : 61;
    sortie[j++] = 61;
  }
  return new TextDecoder().decode(sortie);
}

export interface DependancesCsv {
  enregistrer?: typeof enregistrerFichier;
  maintenant?: Date;
}

/** Writes the displayed records; nothing is done for an empty list. */
export async function exporterCsv(
  module: ModuleDefinition,
  fiches: readonly Fiche[],
  dependances: DependancesCsv = {},
): Promise<Resultat<string | undefined>> {
  if (fiches.length === 0) return succes(undefined);
  const octets = new TextEncoder().encode(texteCsv(module, fiches));
  const resultat = await (dependances.enregistrer ?? enregistrerFichier)(
    nomFichierCsv(module.id, dependances.maintenant),
    TYPE_MIME_CSV,
    base64Octets(octets),
    false,
  );
  if (!resultat.ok) return echec(resultat.message);
  return succes(resultat.valeur, MESSAGES_DOCUMENTS.csvExporte(fiches.length, resultat.message ?? ''));
}

// Windows-1252 differs from Latin-1 only in 0x80–0x9F; some engines decode those as
// control characters, so the table is kept here (0 marks the five unassigned bytes).
const CP1252 = [
  0x20ac, 0, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017d, 0, 0,
  0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0, 0x017e, 0x0178,
];

export function windows1252(octets: Uint8Array): string {
  let texte = '';
  for (let i = 0; i < octets.length; i += 0x2000) {
    const codes = Array.from(octets.subarray(i, i + 0x2000), (o) =>
      o >= 0x80 && o < 0xa0 ? CP1252[o - 0x80] || o : o,
    );
    texte += String.fromCharCode(...codes);
  }
  return texte;
}

/**
 * UTF-8 with or without its byte order mark. Spreadsheets saved in French settings write
 * Windows-1252: bytes that are not valid UTF-8 are read that way instead of being mangled.
 */
export function decoderCsv(octets: Uint8Array): string {
  let texte: string;
  try {
    texte = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(octets);
  } catch {
    texte = windows1252(octets);
  }
  return texte.startsWith(BOM) ? texte.slice(1) : texte;
}

/** One line into trimmed fields; quotes may open anywhere and a doubled quote is a quote. */
export function analyserLigne(ligne: string, separateur: string): string[] {
  const champs: string[] = [];
  let courant = '';
  let guillemets = false;
  for (let i = 0; i < ligne.length; i += 1) {
    const c = ligne[i];
    if (guillemets) {
      if (c === '"') {
        if (ligne[i + 1] === '"') {
          courant += '"';
          i += 1;
        } else {
          guillemets = false;
        }
      } else {
        courant += c;
      }
    } else if (c === '"') {
      guillemets = true;
    } else if (c === separateur) {
      champs.push(courant.trim());
      courant = '';
    } else {
      courant += c;
    }
  }
  champs.push(courant.trim());
  return champs;
}

/** Lines split before any field is read: a quoted value cannot span lines. */
export function lignesCsv(texte: string): string[] {
  return texte
    .split('\n')
    .map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l))
    .filter((l) => l.trim() !== '');
}

export function nombreCsv(cellule: string): number {
  const n = Number(cellule.replace(/\s/g, '').replace(',', '.'));
  return Number.isFinite(n) ? n : 0;
}

/** The records a file describes, each completed with computed and automatic values. */
export function fichesDepuisCsv(module: ModuleDefinition, texte: string): Record<string, ValeurChamp>[] | undefined {
  const lignes = lignesCsv(texte);
  if (lignes.length < 2) return undefined;
  const separateur = lignes[0].includes(';') ? ';' : ',';
  const correspondances = analyserLigne(lignes[0], separateur).map((nom) => {
    const n = nom.toLowerCase();
    return (
      module.champs.find((c) => c.cle.toLowerCase() === n) ?? module.champs.find((c) => c.libelle.toLowerCase() === n)
    );
  });
  return lignes.slice(1).map((ligne) => {
    const cellules = analyserLigne(ligne, separateur);
    const fiche: Record<string, ValeurChamp> = { est_exemple: false };
    correspondances.forEach((champ, i) => {
      if (!champ || i >= cellules.length) return;
      fiche[champ.cle] = NUMERIQUES.has(champ.type ?? 'texte') ? nombreCsv(cellules[i]) : cellules[i];
    });
    for (const champ of module.champs) {
      if (champ.type === 'calcule' && champ.calcule) fiche[champ.cle] = champ.calcule(fiche);
      else if (champ.auto && (fiche[champ.cle] === undefined || fiche[champ.cle] === ''))
        fiche[champ.cle] = champ.auto();
    }
    return fiche;
  });
}

/** Saves one new record through the module's writer; false when it was refused. */
export type EnregistreurCsv = (valeurs: Record<string, ValeurChamp>) => Promise<{ ok: boolean }>;

/** Saves new records in bulk through the module's writer: one outcome per record, in order. */
export type EnregistreurLotCsv = (liste: readonly Record<string, ValeurChamp>[]) => Promise<readonly { ok: boolean }[]>;

export interface OptionsImportCsv {
  peutEcrire: boolean;
  enregistrer: EnregistreurCsv;
  /** When the writer has one: a transaction per batch instead of one per record. */
  enregistrerLot?: EnregistreurLotCsv;
}

/** How many records are saved between two pauses that let the page paint. */
const FICHES_PAR_TRANCHE = 500;

/** Creates the file's records; the caller reloads its list and tells the application afterwards. */
export async function importerCsv(
  module: ModuleDefinition,
  fichier: Blob,
  options: OptionsImportCsv,
): Promise<Resultat<number>> {
  if (!options.peutEcrire) return echec(MESSAGES_DOCUMENTS.csvLecteur);
  let importees = 0;
  const lot: EnregistreurLotCsv =
    options.enregistrerLot ??
    (async (liste) => {
      const issues: { ok: boolean }[] = [];
      for (const valeurs of liste) issues.push(await options.enregistrer(valeurs));
      return issues;
    });
  try {
    const fiches = fichesDepuisCsv(module, decoderCsv(new Uint8Array(await fichier.arrayBuffer())));
    if (!fiches) return echec(MESSAGES_DOCUMENTS.csvVide);
    for (let i = 0; i < fiches.length; i += FICHES_PAR_TRANCHE) {
      if (i > 0) await cederLaMain();
      for (const issue of await lot(fiches.slice(i, i + FICHES_PAR_TRANCHE))) if (issue.ok) importees += 1;
    }
  } catch {
    return echec(MESSAGES_DOCUMENTS.csvIllisible);
  }
  return succes(importees, MESSAGES_DOCUMENTS.csvImporte(importees));
}
