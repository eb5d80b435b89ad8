// Encrypted backups: the content, its envelope (PBKDF2-SHA-256 + AES-256-GCM from Web Crypto),
// and the export and restore that the settings screen runs.
import { MODULES, PRODUIT } from '../engine/definitions';
import {
  lireParLots,
  remplacerTablesDepuisSauvegarde,
  type BaseKorvex,
  type ComptesRestauration,
  type SurProgression,
} from '../engine/stockage';
import { enregistrerFichier } from '../host/fichiers';
import { fusionnerParametres, type OrganisationSettings } from '../documents/parametres-organisation';
import { echec, succes, type Resultat } from '../resultat';
import { MESSAGES } from './messages';
import { listeDepuisOctets, octetsDepuisListe } from './octets';
import { base64Octets, lireTexteEnveloppeRapide, octetsTexteEnveloppe, type EnveloppeOctets } from './texte-enveloppe';

export const ITERATIONS_DEFAUT = 600_000;
/** A file asking for more rounds is refused: 10^12 rounds would hang the application for days. */
export const ITERATIONS_MAX = 10_000_000;
export const LONGUEUR_SEL = 16;
export const LONGUEUR_IV = 12;
export const LONGUEUR_TAG = 16;
export const LONGUEUR_MIN_PHRASE = 6;

/** The backup file, keys in the order they are written. */
export interface EnveloppeSauvegarde {
  version: 1;
  algorithme: 'AES-256-GCM';
  kdf: 'PBKDF2-SHA-256';
  iterations: number;
  sel: number[];
  iv: number[];
  donnees: number[];
}

/** What was encrypted: the product, the instant, the settings and one list per module table. */
export type ContenuSauvegarde = Record<string, unknown> & {
  application: string;
  exporte_le: string;
  structure: unknown;
};

interface EnveloppeLue {
  iterations: number;
  sel: Uint8Array<ArrayBuffer>;
  iv: Uint8Array<ArrayBuffer>;
  donnees: Uint8Array<ArrayBuffer>;
}

export function phraseAcceptable(phrase: string): boolean {
  return phrase.length >= LONGUEUR_MIN_PHRASE;
}

/**
 * What stops the dialog's submit, if anything. When encrypting the phrase is typed twice
 * (`confirmation` given): a typo would make a backup that nobody can open.
 */
export function erreurPhrase(phrase: string, confirmation?: string): string | undefined {
  if (!phraseAcceptable(phrase)) return MESSAGES.phraseTropCourte;
  if (confirmation !== undefined && confirmation !== phrase) return MESSAGES.confirmationPhraseDifferente;
  return undefined;
}

async function deriverCle(phrase: string, sel: Uint8Array<ArrayBuffer>, iterations: number): Promise<CryptoKey> {
  const subtle = globalThis.crypto.subtle;
  const materiau = await subtle.importKey('raw', new TextEncoder().encode(phrase), 'PBKDF2', false, ['deriveKey']);
  return subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations },
    materiau,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

/** The envelope with its byte lists still as byte arrays, as the file writer takes them. */
export interface EnveloppeBrute extends EnveloppeOctets {
  sel: Uint8Array;
  iv: Uint8Array;
  donnees: Uint8Array;
}

/** The content's compact JSON encrypted under a key already drawn from `sel` and `iterations`, with a fresh IV. */
export async function chiffrerSousCle(
  contenu: unknown,
  cle: CryptoKey,
  sel: Uint8Array,
  iterations: number,
): Promise<EnveloppeBrute> {
  const iv = globalThis.crypto.getRandomValues(new Uint8Array(LONGUEUR_IV));
  const clair = new TextEncoder().encode(JSON.stringify(contenu));
  const chiffre = await globalThis.crypto.subtle.encrypt({ name: 'AES-GCM', iv, tagLength: 128 }, cle, clair);
  const donnees = new Uint8Array(chiffre);
  return { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations, sel, iv, donnees };
}

async function chiffrerOctets(contenu: unknown, phrase: string, iterations: number): Promise<EnveloppeBrute> {
  const sel = globalThis.crypto.getRandomValues(new Uint8Array(LONGUEUR_SEL));
  return chiffrerSousCle(contenu, await deriverCle(phrase, sel, iterations), sel, iterations);
}

/** Encrypts the content's compact JSON under a key drawn from the phrase and a fresh salt. */
export async function chiffrerSauvegarde(
  contenu: unknown,
  phrase: string,
  iterations = ITERATIONS_DEFAUT,
): Promise<Resultat<EnveloppeSauvegarde>> {
  if (!phraseAcceptable(phrase)) return echec(MESSAGES.phraseTropCourteChiffrement);
  const brute = await chiffrerOctets(contenu, phrase, iterations);
  return succes({
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel: listeDepuisOctets(brute.sel),
    iv: listeDepuisOctets(brute.iv),
    donnees: listeDepuisOctets(brute.donnees),
  });
}

/**
 * Reads an envelope from an untrusted file before any work: the round count, the salt and IV
 * lengths and every byte are checked. Missing or 0 rounds means the default.
 */
export function lireEnveloppe(valeur: unknown): EnveloppeLue | undefined {
  if (typeof valeur !== 'object' || valeur === null || Array.isArray(valeur)) return undefined;
  const e = valeur as Record<string, unknown>;
  let iterations = ITERATIONS_DEFAUT;
  if (e.iterations !== undefined && e.iterations !== 0) {
    const n = e.iterations;
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > ITERATIONS_MAX) return undefined;
    iterations = n;
  }
  const sel = octetsDepuisListe(e.sel, { exacte: LONGUEUR_SEL });
  const iv = octetsDepuisListe(e.iv, { exacte: LONGUEUR_IV });
  const donnees = octetsDepuisListe(e.donnees, { min: LONGUEUR_TAG });
  if (!sel || !iv || !donnees) return undefined;
  return {
    iterations,
    sel: sel as Uint8Array<ArrayBuffer>,
    iv: iv as Uint8Array<ArrayBuffer>,
    donnees: donnees as Uint8Array<ArrayBuffer>,
  };
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

/**
 * Decrypts an envelope (already parsed JSON). Every failure, a wrong phrase included (the GCM
 * tag check), is the same single message; `version`, `algorithme` and `kdf` are not read.
 */
export async function dechiffrerSauvegarde(
  enveloppe: unknown,
  phrase: string,
): Promise<Resultat<Record<string, unknown>>> {
  const lue = lireEnveloppe(enveloppe);
  if (!lue) return echec(MESSAGES.sauvegardeInvalide);
  try {
    const cle = await deriverCle(phrase, lue.sel, lue.iterations);
    const clair = await globalThis.crypto.subtle.decrypt(
      { name: 'AES-GCM', iv: lue.iv, tagLength: 128 },
      cle,
      lue.donnees,
    );
    const contenu: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair));
    return estObjet(contenu) ? succes(contenu) : echec(MESSAGES.sauvegardeInvalide);
  } catch {
    return echec(MESSAGES.sauvegardeInvalide);
  }
}

/** The file text: two-space indentation, keys in the envelope's order. */
export function serialiserEnveloppe(enveloppe: EnveloppeSauvegarde): string {
  return new TextDecoder().decode(octetsTexteEnveloppe(enveloppe));
}

/** Reads a backup file's text: the quick reader, or JSON.parse for any other shape of JSON. */
export function lireTexteSauvegarde(texte: string): unknown {
  return lireTexteEnveloppeRapide(texte) ?? JSON.parse(texte);
}

/** "spx-sauvegarde-<ms>.korvex.json". */
export function nomFichierSauvegarde(instantMs: number): string {
  return `${PRODUIT.codeCourt.toLowerCase()}-sauvegarde-${instantMs}.korvex.json`;
}

/**
 * Every row of every module table, read in one transaction so the tables agree with each other;
 * `surProgression` follows the rows read out of the rows counted at the start.
 */
export async function construireContenuSauvegarde(
  base: BaseKorvex,
  structure: OrganisationSettings,
  maintenant: Date = new Date(),
  surProgression?: SurProgression,
): Promise<ContenuSauvegarde> {
  const tables = MODULES.map((m) => base.table(m.table));
  return base.transaction('r', tables, async () => {
    const contenu: ContenuSauvegarde = {
      application: PRODUIT.identifiantPaquet,
      exporte_le: maintenant.toISOString(),
      structure,
    };
    const total = (await Promise.all(tables.map((t) => t.count()))).reduce((a, b) => a + b, 0);
    let lues = 0;
    surProgression?.(0, total);
    const avancer = (n: number) => {
      lues += n;
      surProgression?.(lues, total);
    };
    // The tables side by side; the lists are then set in module order, the order of the file.
    const lignes = await Promise.all(tables.map((t) => lireParLots(t, avancer)));
    MODULES.forEach((module, i) => (contenu[module.table] = lignes[i]));
    return contenu;
  });
}

export type Enregistreur = (nomFichier: string, typeMime: string, contenuBase64: string) => Promise<Resultat<string>>;

export interface OptionsExport {
  structure: OrganisationSettings;
  phrase: string;
  /** The host's file saving (a download in a plain browser); replaced in tests. */
  enregistrer?: Enregistreur;
  maintenant?: Date;
  iterations?: number;
  /** Rows read so far out of all the rows, while the tables are read. */
  surProgression?: SurProgression;
}

/**
 * Builds, encrypts and saves a backup. A failure before saving is `ok: false` (the dialog stays
 * open with its text); once the file was handed to the saver the result is `ok: true` and the
 * message is the status line, whether the save itself succeeded or not: the value is the saved
 * file's path, absent when the save failed.
 */
export async function exporterSauvegarde(
  base: BaseKorvex,
  options: OptionsExport,
): Promise<Resultat<string | undefined>> {
  if (!phraseAcceptable(options.phrase)) return echec(MESSAGES.phraseTropCourte);
  const maintenant = options.maintenant ?? new Date();
  let nomFichier: string;
  let contenuBase64: string;
  try {
    const contenu = await construireContenuSauvegarde(base, options.structure, maintenant, options.surProgression);
    const enveloppe = await chiffrerOctets(contenu, options.phrase, options.iterations ?? ITERATIONS_DEFAUT);
    nomFichier = nomFichierSauvegarde(maintenant.getTime());
    contenuBase64 = base64Octets(octetsTexteEnveloppe(enveloppe));
  } catch (erreur) {
    return echec((erreur instanceof Error && erreur.message) || MESSAGES.echecSauvegarde);
  }
  const enregistrer = options.enregistrer ?? ((n, t, c) => enregistrerFichier(n, t, c, false));
  const fichier = await enregistrer(nomFichier, 'application/json', contenuBase64);
  return fichier.ok
    ? succes(fichier.valeur, MESSAGES.sauvegardeCreee + (fichier.message ?? ''))
    : succes(undefined, fichier.message);
}

export interface Restauration extends ComptesRestauration {
  /** The settings to adopt at once, merged over the defaults, when the backup carried them. */
  parametres?: OrganisationSettings;
}

/** Reads and decrypts a backup file's text; writes nothing. A short phrase is refused before anything is read. */
export async function ouvrirSauvegarde(texte: string, phrase: string): Promise<Resultat<Record<string, unknown>>> {
  if (!phraseAcceptable(phrase)) return echec(MESSAGES.phraseTropCourte);
  let enveloppe: unknown;
  try {
    enveloppe = lireTexteSauvegarde(texte);
  } catch {
    return echec(MESSAGES.sauvegardeInvalide);
  }
  return dechiffrerSauvegarde(enveloppe, phrase);
}

/**
 * Replaces the module tables a decrypted backup carries and the settings, in one store
 * transaction; `surProgression` follows the rows written out of the rows in the backup.
 */
export async function appliquerSauvegarde(
  base: BaseKorvex,
  contenu: Readonly<Record<string, unknown>>,
  utilisateur: string,
  surProgression?: SurProgression,
): Promise<Resultat<Restauration>> {
  try {
    const comptes = await remplacerTablesDepuisSauvegarde(base, contenu, utilisateur, surProgression);
    const restauration: Restauration = comptes.structure
      ? { ...comptes, parametres: fusionnerParametres(comptes.structure) }
      : comptes;
    return succes(restauration, MESSAGES.sauvegardeRestauree(comptes.tablesRestaurees, comptes.lignesRestaurees));
  } catch {
    return echec(MESSAGES.sauvegardeInvalide);
  }
}

/** Decrypts a backup file's text and, when it opens, replaces the tables it carries at once. */
export async function restaurerSauvegarde(
  base: BaseKorvex,
  texte: string,
  phrase: string,
  utilisateur: string,
  surProgression?: SurProgression,
): Promise<Resultat<Restauration>> {
  const contenu = await ouvrirSauvegarde(texte, phrase);
  return contenu.ok ? appliquerSauvegarde(base, contenu.valeur, utilisateur, surProgression) : contenu;
}
