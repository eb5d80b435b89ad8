// Invitations of 15 minutes: the code, the link, the list kept in `meta`, the check and the
// message sent to the collaborator. Plain data and functions; the store lives elsewhere.
import { echec, succes, type Resultat } from '../../resultat';
import { LIBELLES_EQUIPE, MESSAGES_EQUIPE } from './messages';

export const CLE_INVITATIONS = 'invitations_equipe';
export const DUREE_INVITATION_MS = 900_000;
export const MAX_INVITATIONS = 30;
export const CHEMIN_REJOINDRE = '/rejoindre-equipe';

export type StatutInvitation = 'active' | 'reservee' | 'expiree' | 'consommee' | 'annulee';

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: StatutInvitation | string;
}

/** Six digits: one random 32-bit number modulo 1 000 000, padded on the left with zeros. */
export function nouveauCodeInvitation(
  tirer: () => number = () => globalThis.crypto.getRandomValues(new Uint32Array(1))[0],
): string {
  return String(tirer() % 1_000_000).padStart(6, '0');
}

/** The link base without its trailing slashes, then the join path with the code. */
export function lienInvitation(base: string, code: string): string {
  return `${base.replace(/\/+$/, '')}${CHEMIN_REJOINDRE}?invite=${code}`;
}

export interface DestinataireInvitation {
  readonly collaborateur_id: string;
  readonly identifiant: string;
  readonly nom_complet: string;
  readonly telephone_whatsapp?: string;
}

export function emettreInvitation(
  destinataire: DestinataireInvitation,
  baseLien: string,
  maintenant: Date = new Date(),
  code: string = nouveauCodeInvitation(),
): Invitation {
  const expiration = maintenant.getTime() + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: destinataire.collaborateur_id,
    identifiant: destinataire.identifiant,
    nom_complet: destinataire.nom_complet,
    telephone_whatsapp: destinataire.telephone_whatsapp ?? '',
    lien_local: lienInvitation(baseLien, code),
    cree_le: maintenant.toISOString(),
    expire_le: new Date(expiration).toISOString(),
    expire_le_ms: expiration,
    statut: 'active',
  };
}

/** Newest first, at most thirty: the oldest falls out. */
export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, MAX_INVITATIONS);
}

function texte(valeur: unknown): string {
  return typeof valeur === 'string' ? valeur : '';
}

/** The expiry instant in milliseconds: from `expire_le`, else `expire_le_ms`, else none. */
function expirationMs(invitation: Invitation): number {
  const depuisTexte = Date.parse(invitation.expire_le);
  if (Number.isFinite(depuisTexte)) return depuisTexte;
  return Number.isFinite(invitation.expire_le_ms) ? invitation.expire_le_ms : Number.POSITIVE_INFINITY;
}

/** Reads the stored list defensively: not a list → none; entries without a code are dropped. */
export function lireListeInvitations(valeur: unknown): Invitation[] {
  if (!Array.isArray(valeur)) return [];
  return valeur
    .filter((e): e is Record<string, unknown> => typeof e === 'object' && e !== null && typeof e.code === 'string')
    .map((e) => ({ ...e, ...completerExpiration(e) }) as unknown as Invitation);
}

/** `expire_le_ms` filled from `expire_le` when missing, as the sharing server reads it. */
export function completerExpiration(invitation: Record<string, unknown>): Record<string, unknown> {
  const ms = invitation.expire_le_ms;
  if (typeof ms === 'number' && Number.isInteger(ms) && ms >= 0) return invitation;
  const depuisTexte = Date.parse(texte(invitation.expire_le));
  return Number.isFinite(depuisTexte) ? { ...invitation, expire_le_ms: depuisTexte } : invitation;
}

/**
 * Status first, then time, then the code: a used invitation whose time also ran out reads as
 * used. Checked exactly at its expiry instant it is still valid.
 */
export function verifierInvitation(invitation: Invitation, codeSaisi: string, maintenant: Date): Resultat<Invitation> {
  if (invitation.statut === 'annulee') return echec(MESSAGES_EQUIPE.invitationAnnulee);
  if (invitation.statut === 'consommee') return echec(MESSAGES_EQUIPE.invitationUtilisee);
  if (maintenant.getTime() > expirationMs(invitation)) return echec(MESSAGES_EQUIPE.invitationExpiree);
  if (invitation.code !== codeSaisi.trim()) return echec(MESSAGES_EQUIPE.codeIncorrect);
  return succes(invitation);
}

/** Every invitation carrying the code becomes used. */
export function consommerCode(liste: readonly Invitation[], code: string): Invitation[] {
  return liste.map((i) => (i.code === code ? { ...i, statut: 'consommee' } : i));
}

/** The displayed invitation with its link rebuilt on the running server's address. */
export function invitationAffichee(invitation: Invitation, urlBase: string): Invitation {
  return urlBase === '' ? invitation : { ...invitation, lien_local: lienInvitation(urlBase, invitation.code) };
}

export interface ContexteMessage {
  readonly nomApplication: string;
  readonly nomWifi: string;
  readonly nomProprietaire: string;
  /** Tests pin the time zone; the device's own otherwise. */
  readonly fuseauHoraire?: string;
}

/** The WhatsApp invitation text, lines joined by a line feed, "*" for bold. */
export function messageInvitation(invitation: Invitation, contexte: ContexteMessage): string {
  const heure = new Date(invitation.expire_le).toLocaleTimeString('fr-FR', {
    hour: '2-digit',
    minute: '2-digit',
    timeZone: contexte.fuseauHoraire,
  });
  const wifi = contexte.nomWifi.trim() === '' ? LIBELLES_EQUIPE.reseauWifiGenerique : contexte.nomWifi;
  return [
    "*KORVEX | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${invitation.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${contexte.nomApplication}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${wifi}. L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heure}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${contexte.nomProprietaire}.`,
  ].join('\n');
}
