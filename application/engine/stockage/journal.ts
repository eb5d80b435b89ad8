// The audit journal: lines chained by SHA-256, only ever added, read in journal order.
import { sha256 } from '@noble/hashes/sha2.js';
import type { BaseKorvex } from './base';
import { uuidV4 } from './uuid';
import type { ActionJournal, LigneJournal, ResultatVerification } from './journal-types';

export const HASH_INITIAL = '0'.repeat(64);

/** The text a line's digest is computed from; values are hashed as they are, "|" included. */
export function texteChainage(ligne: Omit<LigneJournal, 'id' | 'hash_courant'>): string {
  return [ligne.hash_precedent, ligne.horodatage, ligne.utilisateur, ligne.action, ligne.cible, ligne.details]
    .map((v) => String(v))
    .join('|');
}

/**
 * SHA-256 as lowercase hex, computed in script: the same bytes as Web Crypto, also on a phone
 * page over plain HTTP (no `crypto.subtle` there) and without a round trip per journal line.
 */
export function sha256Hex(texte: string): string {
  let hex = '';
  for (const octet of sha256(new TextEncoder().encode(texte))) hex += octet.toString(16).padStart(2, '0');
  return hex;
}

/**
 * The instant of a new line. It always sorts after the last line: two appends within the same
 * millisecond (or after the clock went back) would otherwise be ordered by their random ids, and
 * the chain would no longer follow the journal order.
 */
function horodatageApres(dernier: LigneJournal | undefined): string {
  const maintenant = Date.now();
  const precedent = dernier ? Date.parse(dernier.horodatage) : NaN;
  return new Date(Number.isFinite(precedent) ? Math.max(maintenant, precedent + 1) : maintenant).toISOString();
}

/** What a caller gives for one line; the chain, the instant and the id are added here. */
export interface EntreeJournal {
  action: ActionJournal;
  cible: string;
  details: string;
}

/**
 * Appends lines chained to the last one, in the order given. Inside a transaction that includes
 * `journal` they belong to it; otherwise they take their own. Read-write transactions over
 * `journal` never overlap, so two appends cannot chain to the same predecessor, even when
 * callers do not await.
 */
export function ajouterLignesJournal(
  base: BaseKorvex,
  utilisateur: string,
  entrees: readonly EntreeJournal[],
): Promise<LigneJournal[]> {
  return base.transaction('rw', base.journal, async () => {
    if (entrees.length === 0) return [];
    let dernier = await base.journal.orderBy('horodatage').last();
    // Each line names the digest of the one before, so the digests are computed one after the other.
    const lignes: LigneJournal[] = [];
    for (const { action, cible, details } of entrees) {
      const sansEmpreinte = {
        hash_precedent: dernier?.hash_courant ?? HASH_INITIAL,
        horodatage: horodatageApres(dernier),
        utilisateur,
        action,
        cible,
        details,
      };
      dernier = { id: uuidV4(), ...sansEmpreinte, hash_courant: sha256Hex(texteChainage(sansEmpreinte)) };
      lignes.push(dernier);
    }
    // One line goes in with `add`, as it always did; a batch in one request.
    if (lignes.length === 1) await base.journal.add(lignes[0]);
    else await base.journal.bulkAdd(lignes);
    return lignes;
  });
}

/** Appends one line chained to the last one (see `ajouterLignesJournal`). */
export function ajouterJournal(
  base: BaseKorvex,
  utilisateur: string,
  action: ActionJournal,
  cible: string,
  details: string,
): Promise<LigneJournal> {
  return ajouterLignesJournal(base, utilisateur, [{ action, cible, details }]).then(([ligne]) => ligne);
}

/** Every line in journal order: ascending instant, then ascending id. */
export function lireJournal(base: BaseKorvex): Promise<LigneJournal[]> {
  return base.journal.orderBy('horodatage').toArray();
}

/** The `n` latest lines, newest first. */
export function dernieresLignesJournal(base: BaseKorvex, n: number): Promise<LigneJournal[]> {
  return base.journal.orderBy('horodatage').reverse().limit(n).toArray();
}

const LOT_VERIFICATION = 512;

/**
 * Checks the chain of lines given in journal order, a batch at a time; the first bad position is
 * the same as a line-by-line walk would find.
 */
export async function verifierLignes(lignes: readonly LigneJournal[]): Promise<ResultatVerification> {
  const total = lignes.length;
  for (let debut = 0; debut < total; debut += LOT_VERIFICATION) {
    const lot = lignes.slice(debut, debut + LOT_VERIFICATION);
    const empreintes = lot.map((l) => sha256Hex(texteChainage(l)));
    // Between batches the page gets a turn: a long journal is checked without freezing it.
    if (debut > 0) await new Promise((suite) => setTimeout(suite, 0));
    for (let j = 0; j < lot.length; j++) {
      const i = debut + j;
      const attendu = i === 0 ? HASH_INITIAL : lignes[i - 1].hash_courant;
      if (lot[j].hash_precedent !== attendu || empreintes[j] !== lot[j].hash_courant) {
        return { intact: false, total, anomalieIndex: i };
      }
    }
  }
  return { intact: true, total };
}

/** Checks the whole journal. */
export async function verifierJournal(base: BaseKorvex): Promise<ResultatVerification> {
  return verifierLignes(await lireJournal(base));
}
