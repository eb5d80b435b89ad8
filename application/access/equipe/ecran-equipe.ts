// What the team screen shows, as plain data: the sharing badge and switch, the connected
// devices, the accounts table and the link base of new invitations.
import type { SessionWifi, StatutServeurWifi } from '../../host/serveur-wifi';
import type { Resultat } from '../../resultat';
import { libelleRole } from '../roles';
import {
  actionsCompte,
  libellePremierAcces,
  libelleStatutCompte,
  type ActionCompte,
  type CompteEquipe,
} from './collaborateurs';
import { LIBELLES_EQUIPE, TEXTES_ECRAN_EQUIPE as T } from './messages';

/** What the screen needs of the principal's sharing (the shell's `PartagePrincipal` fits). */
export interface PartageEquipe {
  statut(): StatutServeurWifi;
  abonner(ecouteur: () => void): () => void;
  /** The switch; the journal line names `utilisateur`. */
  basculer(utilisateur: string): Promise<Resultat<StatutServeurWifi>>;
  /** After a creation or an invitation: the server learns it at once (nothing when stopped). */
  pousserMaintenant(): Promise<void>;
  /** After a revocation or a reactivation: push, then one pull cycle (nothing when stopped). */
  apresRevocation(): Promise<void>;
}

/** The QR drawing and the clipboard, given by the shell. */
export interface OutilsInvitation {
  imageQr(texte: string, taille?: number): string;
  /** Success only when the text really reached the clipboard. */
  copierTexte(texte: string, messageSucces: string): Promise<Resultat<undefined>>;
  /** Selects an element's text, for a copy by hand. */
  selectionnerTexte(element: Element): void;
}

/** The QR code is drawn at 200 px and shown at 176 px. */
export const TAILLE_QR_DESSIN = 200;
export const TAILLE_QR_AFFICHEE = 176;

export function badgeServeur(statut: StatutServeurWifi): { texte: string; actif: boolean } {
  return statut.actif
    ? { texte: T.serveurActif(statut.url_base), actif: true }
    : { texte: T.serveurArrete, actif: false };
}

export function libelleBascule(statut: StatutServeurWifi): string {
  return statut.actif ? T.arreterPartage : T.activerPartage;
}

/** The server's address while it runs, else the page's own origin. */
export function baseLien(statut: StatutServeurWifi, origine: string): string {
  return statut.actif && statut.url_base !== '' ? statut.url_base : origine;
}

export interface LigneSession {
  readonly session: SessionWifi;
  readonly collaborateur: string;
  readonly role: string;
  readonly appareil: string;
  readonly derniereActivite: string;
}

export function heureActivite(ms: number, fuseauHoraire?: string): string {
  return new Date(ms).toLocaleTimeString('fr-FR', {
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
    timeZone: fuseauHoraire,
  });
}

/** The live sessions, without those revoked here since the last pull. */
export function lignesSessions(
  sessions: readonly SessionWifi[],
  retirees: ReadonlySet<string>,
  fuseauHoraire?: string,
): LigneSession[] {
  return sessions
    .filter((s) => s.revoquee !== true && !retirees.has(s.token))
    .map((session) => ({
      session,
      collaborateur: `${session.nom_complet} (${session.identifiant})`,
      role: libelleRole(session.role),
      appareil: session.device_label,
      derniereActivite: heureActivite(session.derniere_activite_ms, fuseauHoraire),
    }));
}

export interface LigneCompte {
  readonly compte: CompteEquipe;
  readonly role: string;
  readonly premierAcces: string;
  /** "À personnaliser" stands out; the owner's "—" is plain text. */
  readonly premierAccesBadge: 'attente' | 'fait' | null;
  readonly statut: string;
  readonly actif: boolean;
  readonly maitre: boolean;
  readonly actions: readonly ActionCompte[];
}

/** Accounts in their order of creation, each with its labels and the owner's buttons. */
export function lignesComptes(comptes: readonly CompteEquipe[]): LigneCompte[] {
  return [...comptes]
    .sort((a, b) => String(a.cree_le ?? '').localeCompare(String(b.cree_le ?? '')))
    .map((compte) => {
      const { maitre, actions } = actionsCompte(compte);
      return {
        compte,
        role: libelleRole(compte.role),
        premierAcces: libellePremierAcces(compte),
        premierAccesBadge: maitre ? null : compte.premier_acces === true ? 'attente' : 'fait',
        statut: libelleStatutCompte(compte),
        actif: compte.actif === true,
        maitre,
        actions,
      };
    });
}

export const LIBELLES_ACTIONS: Readonly<Record<ActionCompte, string>> = {
  inviter: LIBELLES_EQUIPE.inviter,
  revoquer: LIBELLES_EQUIPE.revoquer,
  reactiver: LIBELLES_EQUIPE.reactiver,
};

/** The name signed under the invitation: the owner account's, else the connected user's. */
export function nomProprietaire(comptes: readonly CompteEquipe[], defaut: string): string {
  const proprietaire = comptes.find((c) => c.role === 'proprietaire');
  const nom = typeof proprietaire?.nom_complet === 'string' ? proprietaire.nom_complet.trim() : '';
  return nom === '' ? defaut : nom;
}

/**
 * The WhatsApp field follows the country's dialling code while it still holds only the former
 * one; a number being typed is never replaced.
 */
export function prefixeSuivi(telephone: string, ancienPrefixe: string, nouveauPrefixe: string): string {
  return telephone.trim() === ancienPrefixe.trim() ? nouveauPrefixe : telephone;
}
