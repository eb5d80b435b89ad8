// Automatic backups. When the owner turns them on, the key is derived once from the phrase with
// the backup format's own KDF (PBKDF2-SHA-256, a fresh salt, 600 000 rounds) and handed to the
// host, which keeps it sealed in its owner-only state; the phrase itself is dropped. Each
// automatic backup is then an ordinary backup file carrying that salt and round count with a
// fresh IV, so the phrase opens it through the normal restore dialog.
import { MODULES, PRODUIT } from '../engine/definitions';
import type { BaseKorvex } from '../engine/stockage';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import type { HoteSauvegardes } from '../host/sauvegardes-auto';
import { echec, succes, type Resultat } from '../resultat';
import { TEXTES_SAUVEGARDE_AUTO as T } from './messages';
import { listeDepuisOctets, octetsDepuisListe } from './octets';
import { sauvegardesARetirer, type SauvegardeDatee } from './rotation';
import {
  construireContenuSauvegarde,
  ITERATIONS_DEFAUT,
  ITERATIONS_MAX,
  LONGUEUR_SEL,
  chiffrerSousCle,
} from './sauvegarde';
import { base64Octets, octetsTexteEnveloppe } from './texte-enveloppe';

/** What the host keeps: the derived AES key with the salt and rounds that derive it again. */
export interface CleAuto {
  readonly sel: number[];
  readonly iterations: number;
  /** The 32 key bytes, base64. */
  readonly cle: string;
}

export const CLE_ETAT_SAUVEGARDE_AUTO = 'korvex-sauvegarde-auto';
/** Told on `window` whenever the state below changes, for the dashboard. */
export const EVENEMENT_SAUVEGARDE_AUTO = 'korvex-sauvegarde-auto';

/** This device's record of its automatic backups (localStorage). */
export interface EtatSauvegardeAuto {
  /** The local day last looked at ("2026-12-15"): later starts that day do nothing. */
  jour?: string;
  /** SHA-256 of the last backup's content, its instant left out: unchanged data writes nothing. */
  empreinte?: string;
  derniere?: { instantMs: number; nom: string; fiches: number };
  /** The last failure, when it came after the last success. */
  echec?: { instantMs: number; message: string };
}

export async function creerCleAuto(phrase: string, iterations = ITERATIONS_DEFAUT): Promise<CleAuto> {
  const subtle = globalThis.crypto.subtle;
  const sel = globalThis.crypto.getRandomValues(new Uint8Array(LONGUEUR_SEL));
  const materiau = await subtle.importKey('raw', new TextEncoder().encode(phrase), 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations }, materiau, 256);
  return { sel: listeDepuisOctets(sel), iterations, cle: base64Octets(new Uint8Array(bits)) };
}

/** The key as the host gave it back, checked; nothing when it is not one. */
export function lireCleAuto(texte: string): CleAuto | undefined {
  try {
    const v = JSON.parse(texte) as Record<string, unknown>;
    const sel = octetsDepuisListe(v.sel, { exacte: LONGUEUR_SEL });
    const n = v.iterations;
    if (!sel || typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > ITERATIONS_MAX) return undefined;
    if (typeof v.cle !== 'string' || atob(v.cle).length !== 32) return undefined;
    return { sel: listeDepuisOctets(sel), iterations: n, cle: v.cle };
  } catch {
    return undefined;
  }
}

function octetsBase64(texte: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(texte);
  return Uint8Array.from(binaire, (c) => c.charCodeAt(0));
}

/** The backup file's bytes: the content encrypted under the held key, with a fresh IV. */
export async function chiffrerAvecCle(contenu: unknown, cle: CleAuto): Promise<Uint8Array> {
  const aes = await globalThis.crypto.subtle.importKey('raw', octetsBase64(cle.cle), { name: 'AES-GCM' }, false, [
    'encrypt',
  ]);
  return octetsTexteEnveloppe(await chiffrerSousCle(contenu, aes, Uint8Array.from(cle.sel), cle.iterations));
}

const PREFIXE = `${PRODUIT.codeCourt.toLowerCase()}-sauvegarde-auto-`;
const MOTIF_NOM = new RegExp(`^${PREFIXE}(\\d{1,15})-(\\d{1,9})\\.korvex\\.json$`);

/** "spx-sauvegarde-auto-<ms>-<records>.korvex.json": the list shows date and count without opening the file. */
export function nomSauvegardeAuto(instantMs: number, fiches: number): string {
  return `${PREFIXE}${instantMs}-${fiches}.korvex.json`;
}

export function lireNomSauvegardeAuto(nom: string): { instantMs: number; fiches: number } | undefined {
  const m = MOTIF_NOM.exec(nom);
  return m ? { instantMs: Number(m[1]), fiches: Number(m[2]) } : undefined;
}

export function jourLocal(d: Date): string {
  const deux = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${deux(d.getMonth() + 1)}-${deux(d.getDate())}`;
}

export function lireEtatSauvegardeAuto(stockage: Storage = localStorage): EtatSauvegardeAuto {
  try {
    const v: unknown = JSON.parse(stockage.getItem(CLE_ETAT_SAUVEGARDE_AUTO) ?? '{}');
    return typeof v === 'object' && v !== null && !Array.isArray(v) ? (v as EtatSauvegardeAuto) : {};
  } catch {
    return {};
  }
}

function ecrireEtat(etat: EtatSauvegardeAuto, stockage: Storage) {
  stockage.setItem(CLE_ETAT_SAUVEGARDE_AUTO, JSON.stringify(etat));
  globalThis.dispatchEvent?.(new Event(EVENEMENT_SAUVEGARDE_AUTO));
}

async function empreinte(contenu: Record<string, unknown>): Promise<string> {
  const sansInstant = { ...contenu, exporte_le: undefined };
  const hache = await globalThis.crypto.subtle.digest('SHA-256', new TextEncoder().encode(JSON.stringify(sansInstant)));
  return Array.from(new Uint8Array(hache), (o) => o.toString(16).padStart(2, '0')).join('');
}

const compterFiches = (contenu: Record<string, unknown>) =>
  MODULES.reduce((n, m) => n + (Array.isArray(contenu[m.table]) ? (contenu[m.table] as unknown[]).length : 0), 0);

export type IssueSauvegardeAuto = 'inactive' | 'deja-faite' | 'inchangee' | 'ecrite';

export interface OptionsSauvegardeAuto {
  hote: HoteSauvegardes;
  structure: OrganisationSettings;
  maintenant?: Date;
  stockage?: Storage;
  /** Once a day: a day already looked at does nothing. Without it, any change is written. */
  quotidienne?: boolean;
}

/**
 * Writes a backup when the owner turned them on and the data changed since the last one; then
 * removes the backups the rotation lets go. A failure is kept for the dashboard and answered.
 */
export async function sauvegarderAutomatiquement(
  base: BaseKorvex,
  options: OptionsSauvegardeAuto,
): Promise<Resultat<IssueSauvegardeAuto>> {
  const { hote, structure } = options;
  const maintenant = options.maintenant ?? new Date();
  const stockage = options.stockage ?? localStorage;
  const etat = lireEtatSauvegardeAuto(stockage);
  const jour = jourLocal(maintenant);
  const retenir = (message: string): Resultat<IssueSauvegardeAuto> => {
    ecrireEtat({ ...etat, echec: { instantMs: maintenant.getTime(), message } }, stockage);
    return echec(message);
  };

  const texteCle = await hote.lireCle();
  if (!texteCle.ok) return retenir(T.cleIllisible(texteCle.message));
  if (texteCle.valeur === null) return succes('inactive');
  const cle = lireCleAuto(texteCle.valeur);
  if (!cle) return retenir(T.cleIllisible('format inconnu'));
  if (options.quotidienne && etat.jour === jour && etat.echec === undefined) return succes('deja-faite');

  const contenu = await construireContenuSauvegarde(base, structure, maintenant);
  const somme = await empreinte(contenu);
  if (somme === etat.empreinte && etat.derniere !== undefined && etat.echec === undefined) {
    ecrireEtat({ ...etat, jour }, stockage);
    return succes('inchangee');
  }
  const fiches = compterFiches(contenu);
  const nom = nomSauvegardeAuto(maintenant.getTime(), fiches);
  const ecrite = await hote.ecrire(nom, base64Octets(await chiffrerAvecCle(contenu, cle)));
  if (!ecrite.ok) return retenir(ecrite.message);
  ecrireEtat({ jour, empreinte: somme, derniere: { instantMs: maintenant.getTime(), nom, fiches } }, stockage);

  // Only after the new file was read back whole by the host.
  const liste = await hote.lister();
  if (liste.ok) {
    const datees: SauvegardeDatee[] = liste.valeur.flatMap((f) => {
      const lu = lireNomSauvegardeAuto(f.nom);
      return lu ? [{ nom: f.nom, instantMs: lu.instantMs }] : [];
    });
    for (const retiree of sauvegardesARetirer(datees)) await hote.supprimer(retiree);
  }
  return succes('ecrite');
}

/** Turns the automatic backups on: the key is derived, handed to the host, then a first backup runs. */
export async function activerSauvegardeAuto(
  base: BaseKorvex,
  phrase: string,
  options: OptionsSauvegardeAuto & { iterations?: number },
): Promise<Resultat<IssueSauvegardeAuto>> {
  const cle = await creerCleAuto(phrase, options.iterations);
  const gardee = await options.hote.enregistrerCle(JSON.stringify(cle));
  if (!gardee.ok) return gardee;
  // A new key: the next backup is written even if nothing changed, so one opens with this phrase.
  const stockage = options.stockage ?? localStorage;
  const { derniere } = lireEtatSauvegardeAuto(stockage);
  ecrireEtat(derniere ? { derniere } : {}, stockage);
  return sauvegarderAutomatiquement(base, options);
}

export async function desactiverSauvegardeAuto(
  hote: HoteSauvegardes,
  stockage: Storage = localStorage,
): Promise<Resultat> {
  const oubliee = await hote.oublierCle();
  if (oubliee.ok) ecrireEtat({}, stockage);
  return oubliee;
}

/** The dashboard's line: nothing before the first automatic backup or failure. */
export function ligneTableauDeBord(etat: EtatSauvegardeAuto): { texte: string; alerte: boolean } | undefined {
  const derniere = etat.derniere ? T.derniere(T.date(new Date(etat.derniere.instantMs)), etat.derniere.fiches) : '';
  if (etat.echec) {
    const plein = /space|espace|too large|trop grand|quota|plein/i.test(etat.echec.message);
    const texte = [
      T.echec(T.date(new Date(etat.echec.instantMs)), etat.echec.message.replace(/\.$/, '')),
      plein ? T.quoiFairePlein : T.quoiFaireDossier,
      derniere,
    ];
    return { texte: texte.filter(Boolean).join(' '), alerte: true };
  }
  return derniere ? { texte: derniere, alerte: false } : undefined;
}
