// Accounts of the principal device: the owner's creation and the PIN check of the lock screen.
import { empreinteSecret, nouveauSel } from './empreinte';
import { MESSAGES_ACCES } from './messages';
import { uuidV4 } from '../engine/stockage/uuid';
import { echec, succes, type Resultat } from '../resultat';

/** One row of the `comptes` table; the same shape for the owner and the team members. */
export interface Compte {
  id: string;
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  role: string;
  sel_hex: string;
  pin_hash_hex: string;
  actif: boolean;
  cree_le: string;
  mot_de_passe_hash_hex?: string;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
}

export const LONGUEUR_PIN = 6;

/** Exactly six ASCII digits. */
export function pinValide(pin: string): boolean {
  return /^[0-9]{6}$/.test(pin);
}

/** What a PIN input keeps of what was typed: digits only, six at most. */
export function filtrerSaisiePin(texte: string): string {
  return texte.replace(/[^0-9]/g, '').slice(0, LONGUEUR_PIN);
}

export async function creerCompteProprietaire(
  identifiant: string,
  pin: string,
  signataireNom: string,
  maintenant: Date = new Date(),
): Promise<Compte> {
  const sel = nouveauSel();
  const ident = identifiant.trim();
  const nomComplet = signataireNom.trim();
  return {
    id: uuidV4(),
    identifiant: ident,
    nom_affiche: ident,
    nom_complet: nomComplet === '' ? ident : nomComplet,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: await empreinteSecret(pin, sel),
    actif: true,
    cree_le: maintenant.toISOString(),
  };
}

export function estActif(compte: Compte): boolean {
  return compte.actif === true;
}

/** The account preselected on the lock screen: the first active one, else the first one. */
export function comptePreselectionne(comptes: readonly Compte[]): Compte | undefined {
  return comptes.find(estActif) ?? comptes[0];
}

/** The account named by the session key, when it exists and is active. */
export function compteDeSession(comptes: readonly Compte[], id: string | null): Compte | undefined {
  if (id === null || id === '') return undefined;
  return comptes.find((c) => c.id === id && estActif(c));
}

/** After a wrong PIN the lock screen empties its PIN field; other refusals keep what was typed. */
export function pinAVider(resultat: Resultat<Compte>): boolean {
  return !resultat.ok && resultat.message === MESSAGES_ACCES.pinIncorrect;
}

/** The lock screen's checks, in their order; the hash is computed only when all else holds. */
export async function verifierConnexion(
  comptes: readonly Compte[],
  identifiantSaisi: string,
  pin: string,
): Promise<Resultat<Compte>> {
  const identifiant = identifiantSaisi.trim().toLowerCase();
  if (identifiant === '') return echec(MESSAGES_ACCES.identifiantVide);
  if (!pinValide(pin)) return echec(MESSAGES_ACCES.pinConnexionInvalide);
  const compte = comptes.find((c) => String(c.identifiant ?? '').toLowerCase() === identifiant);
  if (compte === undefined) return echec(MESSAGES_ACCES.identifiantIntrouvable);
  if (!estActif(compte)) return echec(MESSAGES_ACCES.compteRevoque);
  const attendu = compte.pin_hash_hex;
  const calcule =
    typeof attendu === 'string' && typeof compte.sel_hex === 'string'
      ? await empreinteSecret(pin, compte.sel_hex)
      : undefined;
  if (calcule === undefined || calcule !== attendu) return echec(MESSAGES_ACCES.pinIncorrect);
  return succes(compte);
}
