// The team's actions on the principal's store: accounts in `comptes`, invitations in `meta`,
// one journal line each. A store failure throws and reaches the screen's action as its error.
import { ajouterJournal, ecrireMeta, lireMeta, type BaseKorvex } from '../../engine/stockage';
import { revoquerSessionWifi, type SessionWifi } from '../../host/serveur-wifi';
import { echec, succes, type Resultat } from '../../resultat';
import { empreinteSecret } from '../empreinte';
import {
  actionsCompte,
  estProprietaire,
  preparerCollaborateur,
  type CompteEquipe,
  type FormulaireCollaborateur,
  type Hachage,
} from './collaborateurs';
import {
  ajouterInvitation,
  CLE_INVITATIONS,
  consommerCode,
  emettreInvitation,
  lireListeInvitations,
  verifierInvitation,
  type Invitation,
} from './invitations';
import { MESSAGES_EQUIPE } from './messages';

export interface ContexteEquipe {
  readonly base: BaseKorvex;
  /** `identifiant` of the signed-in account, written into the journal ("proprietaire" when none). */
  readonly utilisateur: string;
  /** The server's `url_base` while it runs, else the page's origin. */
  readonly baseLien: string;
  readonly hacher?: Hachage;
  readonly maintenant?: () => Date;
}

function maintenant(contexte: ContexteEquipe): Date {
  return contexte.maintenant?.() ?? new Date();
}

export async function lireComptesEquipe(base: BaseKorvex): Promise<CompteEquipe[]> {
  return (await base.comptes.toArray()) as CompteEquipe[];
}

export async function lireInvitationsEquipe(base: BaseKorvex): Promise<Invitation[]> {
  return lireListeInvitations(await lireMeta(base, CLE_INVITATIONS));
}

/** Puts a new invitation at the head of the stored list, inside the caller's transaction. */
async function stockerNouvelleInvitation(base: BaseKorvex, invitation: Invitation): Promise<Invitation[]> {
  const liste = ajouterInvitation(await lireInvitationsEquipe(base), invitation);
  await ecrireMeta(base, CLE_INVITATIONS, liste);
  return liste;
}

export interface IssueCreation {
  readonly compte: CompteEquipe;
  readonly invitation: Invitation;
  readonly invitations: Invitation[];
}

/**
 * Creates a collaborator and its first invitation. Account, invitation list and journal line
 * are written together: a failure leaves no account without its invitation.
 */
export async function creerCollaborateur(
  contexte: ContexteEquipe,
  formulaire: FormulaireCollaborateur,
): Promise<Resultat<IssueCreation>> {
  const { base } = contexte;
  const instant = maintenant(contexte);
  const prepare = await preparerCollaborateur(
    formulaire,
    await lireComptesEquipe(base),
    contexte.hacher ?? empreinteSecret,
    instant,
  );
  if (!prepare.ok) return prepare;
  const compte = prepare.valeur;
  const invitation = emettreInvitation(
    {
      collaborateur_id: compte.id,
      identifiant: compte.identifiant,
      nom_complet: compte.nom_complet,
      telephone_whatsapp: compte.telephone_whatsapp,
    },
    contexte.baseLien,
    instant,
  );
  return base.transaction('rw', [base.comptes, base.meta, base.journal], async () => {
    // Checked again inside the transaction: two quick submissions must not both pass.
    const deja = (await base.comptes.toArray()).some(
      (c) => String(c.identifiant ?? '').toLowerCase() === compte.identifiant,
    );
    if (deja) return echec<IssueCreation>(MESSAGES_EQUIPE.identifiantExistant);
    await base.comptes.put(compte);
    const invitations = await stockerNouvelleInvitation(base, invitation);
    await ajouterJournal(base, contexte.utilisateur, 'AJOUT_COLLABORATEUR', compte.identifiant, compte.role);
    return succes({ compte, invitation, invitations }, MESSAGES_EQUIPE.collaborateurCree(invitation.code));
  });
}

async function compteParId(base: BaseKorvex, id: string): Promise<CompteEquipe | undefined> {
  return (await base.comptes.get(id)) as CompteEquipe | undefined;
}

/** A new invitation for an active collaborator; older ones stay usable until they run out. */
export async function reinviterCollaborateur(
  contexte: ContexteEquipe,
  compteId: string,
): Promise<Resultat<{ invitation: Invitation; invitations: Invitation[] }>> {
  const compte = await compteParId(contexte.base, compteId);
  if (!compte) return echec(MESSAGES_EQUIPE.compteIntrouvable);
  if (estProprietaire(compte)) return echec(MESSAGES_EQUIPE.proprietaireIntouchable);
  if (!actionsCompte(compte).actions.includes('inviter')) return echec(MESSAGES_EQUIPE.compteInactifNonInvitable);
  const invitation = emettreInvitation(
    {
      collaborateur_id: compte.id,
      identifiant: compte.identifiant,
      nom_complet: compte.nom_complet,
      telephone_whatsapp: typeof compte.telephone_whatsapp === 'string' ? compte.telephone_whatsapp : '',
    },
    contexte.baseLien,
    maintenant(contexte),
  );
  // An async scope: Dexie then keeps the transaction open across the native awaits inside.
  const invitations = await contexte.base.transaction('rw', contexte.base.meta, async () =>
    stockerNouvelleInvitation(contexte.base, invitation),
  );
  return succes({ invitation, invitations }, MESSAGES_EQUIPE.nouvelleInvitation(compte.nom_complet, invitation.code));
}

/** Revokes an active collaborator or reactivates a revoked one; never the owner. */
export async function basculerCollaborateur(
  contexte: ContexteEquipe,
  compteId: string,
): Promise<Resultat<CompteEquipe>> {
  const { base } = contexte;
  const compte = await compteParId(base, compteId);
  if (!compte) return echec(MESSAGES_EQUIPE.compteIntrouvable);
  if (estProprietaire(compte)) return echec(MESSAGES_EQUIPE.proprietaireIntouchable);
  const modifie: CompteEquipe = { ...compte, actif: compte.actif !== true };
  await base.transaction('rw', [base.comptes, base.journal], async () => {
    await base.comptes.put(modifie);
    await ajouterJournal(
      base,
      contexte.utilisateur,
      modifie.actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB',
      modifie.identifiant,
      modifie.role,
    );
  });
  return succes(
    modifie,
    modifie.actif
      ? MESSAGES_EQUIPE.compteReactive(modifie.identifiant)
      : MESSAGES_EQUIPE.compteRevoque(modifie.identifiant),
  );
}

/** The owner checks a code typed on the principal device; every invitation with it is used. */
export async function verifierCodeInvitation(
  contexte: ContexteEquipe,
  codeSaisi: string,
): Promise<Resultat<Invitation[]>> {
  const { base } = contexte;
  const code = codeSaisi.trim();
  if (!/^[0-9]{6}$/.test(code)) return echec(MESSAGES_EQUIPE.codeVerificationInvalide);
  return base.transaction('rw', [base.meta, base.journal], async () => {
    const liste = await lireInvitationsEquipe(base);
    const invitation = liste.find((i) => i.code === code);
    if (!invitation) return echec<Invitation[]>(MESSAGES_EQUIPE.codeVerificationIntrouvable);
    const verifiee = verifierInvitation(invitation, code, maintenant(contexte));
    if (!verifiee.ok) return echec<Invitation[]>(verifiee.message);
    const invitations = consommerCode(liste, code);
    await ecrireMeta(base, CLE_INVITATIONS, invitations);
    await ajouterJournal(base, invitation.identifiant, 'INVITATION_VALIDEE', code, '15min_ok');
    return succes(invitations, MESSAGES_EQUIPE.invitationValidee(code, invitation.nom_complet, invitation.identifiant));
  });
}

/** Ends one connected device's session on the server, with its journal line. */
export async function revoquerAppareil(
  contexte: ContexteEquipe,
  session: Pick<SessionWifi, 'token' | 'identifiant' | 'device_label'>,
  revoquer: (token: string) => Promise<unknown> = revoquerSessionWifi,
): Promise<Resultat<undefined>> {
  await revoquer(session.token);
  const appareil = `${session.identifiant} (${session.device_label})`;
  await ajouterJournal(
    contexte.base,
    contexte.utilisateur,
    'REVOCATION_APPAREIL_WIFI',
    appareil,
    session.token.slice(0, 10),
  );
  return succes(undefined, MESSAGES_EQUIPE.appareilRevoque(session.identifiant, session.device_label));
}
