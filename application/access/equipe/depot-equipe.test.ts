import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ecrireMeta, lireJournal, lireMeta, type BaseKorvex } from '../../engine/stockage';
import { ouvrirBaseEssai } from '../../engine/stockage/essai-base';
import { empreinteSecret } from '../empreinte';
import {
  actionsCompte,
  chiffresSaisis,
  formulaireInitial,
  libellePremierAcces,
  viderApresCreation,
  type CompteEquipe,
  type FormulaireCollaborateur,
} from './collaborateurs';
import {
  basculerCollaborateur,
  creerCollaborateur,
  lireComptesEquipe,
  reinviterCollaborateur,
  revoquerAppareil,
  verifierCodeInvitation,
  type ContexteEquipe,
} from './depot-equipe';
import { emettreInvitation, type Invitation } from './invitations';

const rapide = (secret: string, sel: string) => empreinteSecret(secret, sel, 1);
const INSTANT = new Date('2025-03-14T09:30:00.000Z');

let base: BaseKorvex;
let contexte: ContexteEquipe;
let horloge: Date;

const PROPRIETAIRE: CompteEquipe = {
  id: 'p1',
  identifiant: 'Patron',
  nom_affiche: 'Patron',
  nom_complet: 'Jean Malonga',
  role: 'proprietaire',
  sel_hex: '00'.repeat(16),
  pin_hash_hex: 'ab'.repeat(32),
  actif: true,
  cree_le: '2025-01-01T00:00:00.000Z',
};

function formulaire(modifs: Partial<FormulaireCollaborateur> = {}): FormulaireCollaborateur {
  return {
    ...formulaireInitial('+243 '),
    nomComplet: '  Awa Mbemba ',
    identifiant: '  AWA.Mbemba ',
    motDePasse: 'secret1',
    confirmationMotDePasse: 'secret1',
    pin: '123456',
    confirmationPin: '123456',
    telephoneWhatsapp: ' +242 06 123 45 67 ',
    ...modifs,
  };
}

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  await base.comptes.put(PROPRIETAIRE);
  horloge = INSTANT;
  contexte = {
    base,
    utilisateur: 'Patron',
    baseLien: 'http://192.168.1.24:47820/',
    hacher: rapide,
    maintenant: () => horloge,
  };
});

describe('creating a collaborator', () => {
  it('stores the account with one salt for both hashes and its invitation at the head', async () => {
    const resultat = await creerCollaborateur(contexte, formulaire({ role: 'gestionnaire' }));
    if (!resultat.ok) throw new Error(resultat.message);
    const { compte, invitation } = resultat.valeur;
    expect(resultat.message).toBe(
      `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    );
    const stocke = (await base.comptes.get(compte.id)) as CompteEquipe;
    expect(stocke).toMatchObject({
      identifiant: 'awa.mbemba',
      nom_complet: 'Awa Mbemba',
      role: 'gestionnaire',
      actif: true,
      premier_acces: true,
      telephone_whatsapp: '+242 06 123 45 67',
      cree_le: INSTANT.toISOString(),
    });
    expect(stocke.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(stocke.pin_hash_hex).toBe(await rapide('123456', stocke.sel_hex));
    expect(stocke.mot_de_passe_hash_hex).toBe(await rapide('secret1', stocke.sel_hex));
    const liste = (await lireMeta(base, 'invitations_equipe')) as Invitation[];
    expect(liste[0]).toEqual(invitation);
    expect(invitation).toMatchObject({
      collaborateur_id: compte.id,
      identifiant: 'awa.mbemba',
      telephone_whatsapp: '+242 06 123 45 67',
      lien_local: `http://192.168.1.24:47820/rejoindre-equipe?invite=${invitation.code}`,
    });
    const journal = await lireJournal(base);
    expect(journal.at(-1)).toMatchObject({
      utilisateur: 'Patron',
      action: 'AJOUT_COLLABORATEUR',
      cible: 'awa.mbemba',
      details: 'gestionnaire',
    });
  });

  const incomplet =
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
  it.each([
    { cas: 'a blank full name', modifs: { nomComplet: '   ' }, message: incomplet },
    { cas: 'a blank identifiant', modifs: { identifiant: ' ' }, message: incomplet },
    { cas: 'a 5-character password', modifs: { motDePasse: 'abcde' }, message: incomplet },
    { cas: 'a 5-digit PIN', modifs: { pin: '12345' }, message: incomplet },
    { cas: 'a PIN with a letter', modifs: { pin: '12345a' }, message: incomplet },
    {
      cas: 'a password confirmed differently',
      modifs: { confirmationMotDePasse: 'secret2' },
      message: 'La confirmation du mot de passe ne correspond pas : saisissez deux fois le même mot de passe.',
    },
    {
      cas: 'a PIN confirmed differently',
      modifs: { confirmationPin: '123465' },
      message: 'La confirmation du PIN ne correspond pas : saisissez deux fois le même code.',
    },
    {
      cas: "the owner's identifiant in other letters",
      modifs: { identifiant: ' patron ' },
      message: 'Cet identifiant existe déjà sur cet appareil.',
    },
  ])('refuses $cas and writes nothing', async ({ modifs, message }) => {
    expect(await creerCollaborateur(contexte, formulaire(modifs))).toEqual({ ok: false, message });
    expect(await base.comptes.count()).toBe(1);
    expect(await lireMeta(base, 'invitations_equipe')).toBeUndefined();
  });

  it('refuses a second collaborator whose identifiant differs only by case', async () => {
    expect((await creerCollaborateur(contexte, formulaire())).ok).toBe(true);
    expect(await creerCollaborateur(contexte, formulaire({ identifiant: 'awa.MBEMBA' }))).toEqual({
      ok: false,
      message: 'Cet identifiant existe déjà sur cet appareil.',
    });
  });

  it('never gives the owner role through the form', async () => {
    const resultat = await creerCollaborateur(
      contexte,
      formulaire({ role: 'proprietaire' as FormulaireCollaborateur['role'] }),
    );
    expect(resultat.ok && resultat.valeur.compte.role).toBe('lecteur');
  });

  it('clears the person but keeps role, number and Wi-Fi name', () => {
    const vide = viderApresCreation(formulaire({ role: 'lecteur', nomWifi: 'Atelier' }));
    expect(vide).toMatchObject({
      nomComplet: '',
      identifiant: '',
      motDePasse: '',
      confirmationMotDePasse: '',
      pin: '',
      confirmationPin: '',
      role: 'lecteur',
    });
    expect(vide.telephoneWhatsapp).toBe(' +242 06 123 45 67 ');
    expect(vide.nomWifi).toBe('Atelier');
    expect(formulaireInitial()).toMatchObject({
      role: 'operateur',
      telephoneWhatsapp: '+242 ',
      nomWifi: 'Wi-Fi Équipe',
    });
    expect(chiffresSaisis('12a3 4-5678')).toBe('123456');
  });
});

describe("the owner's buttons", () => {
  it.each([
    { cas: 'owner', compte: PROPRIETAIRE, maitre: true, actions: [], premier: '—' },
    {
      cas: 'active collaborator to personalise',
      compte: { ...PROPRIETAIRE, role: 'operateur', premier_acces: true },
      maitre: false,
      actions: ['inviter', 'revoquer'],
      premier: 'À personnaliser',
    },
    {
      cas: 'revoked collaborator',
      compte: { ...PROPRIETAIRE, role: 'lecteur', actif: false, premier_acces: false },
      maitre: false,
      actions: ['reactiver'],
      premier: 'Personnalisé',
    },
    {
      cas: 'collaborator of an unknown role',
      compte: { ...PROPRIETAIRE, role: 'Proprietaire' },
      maitre: false,
      actions: ['inviter', 'revoquer'],
      premier: 'Personnalisé',
    },
  ])('$cas', ({ compte, maitre, actions, premier }) => {
    expect(actionsCompte(compte)).toEqual({ maitre, actions });
    expect(libellePremierAcces(compte)).toBe(premier);
  });
});

describe('re-inviting, revoking and reactivating', () => {
  async function collaborateur(): Promise<CompteEquipe> {
    const resultat = await creerCollaborateur(contexte, formulaire());
    if (!resultat.ok) throw new Error(resultat.message);
    return resultat.valeur.compte;
  }

  it('re-invites an active collaborator and keeps the older invitation', async () => {
    const compte = await collaborateur();
    const resultat = await reinviterCollaborateur(contexte, compte.id);
    if (!resultat.ok) throw new Error(resultat.message);
    expect(resultat.message).toBe(
      `Nouvelle invitation 15 minutes générée pour Awa Mbemba : code ${resultat.valeur.invitation.code}.`,
    );
    expect(resultat.valeur.invitations).toHaveLength(2);
    expect(resultat.valeur.invitations.every((i) => i.statut === 'active')).toBe(true);
  });

  it('revokes then reactivates, with their journal lines, and never touches the owner', async () => {
    const compte = await collaborateur();
    expect(await basculerCollaborateur(contexte, compte.id)).toMatchObject({
      ok: true,
      message: 'Accès de awa.mbemba révoqué immédiatement.',
    });
    expect(((await base.comptes.get(compte.id)) as CompteEquipe).actif).toBe(false);
    expect(await reinviterCollaborateur(contexte, compte.id)).toEqual({
      ok: false,
      message: "Réactivez ce compte avant de l'inviter.",
    });
    expect(await basculerCollaborateur(contexte, compte.id)).toMatchObject({
      ok: true,
      message: 'Compte awa.mbemba réactivé.',
    });
    const actions = (await lireJournal(base)).map((l) => `${l.action}:${l.cible}:${l.details}`);
    expect(actions.slice(-2)).toEqual([
      'REVOCATION_COLLAB:awa.mbemba:operateur',
      'REACTIVATION_COLLAB:awa.mbemba:operateur',
    ]);
    expect((await basculerCollaborateur(contexte, 'p1')).ok).toBe(false);
    expect((await reinviterCollaborateur(contexte, 'p1')).ok).toBe(false);
    expect(((await base.comptes.get('p1')) as CompteEquipe).actif).toBe(true);
    expect(await lireComptesEquipe(base)).toHaveLength(2);
  });
});

describe('verifying a code on the principal device', () => {
  async function stocker(...invitations: Invitation[]) {
    await ecrireMeta(base, 'invitations_equipe', invitations);
  }
  const emise = (code: string, statut = 'active') => ({
    ...emettreInvitation(
      { collaborateur_id: 'c1', identifiant: 'awa', nom_complet: 'Awa M.' },
      'http://h',
      INSTANT,
      code,
    ),
    statut,
  });

  it('validates a live code, marks every copy used and writes the journal as the collaborator', async () => {
    await stocker(emise('012345'), emise('999999'), emise('012345', 'reservee'));
    horloge = new Date(INSTANT.getTime() + 900_000);
    expect(await verifierCodeInvitation(contexte, ' 012345 ')).toMatchObject({
      ok: true,
      message: 'Invitation 012345 vérifiée et validée pour Awa M. (awa). Ce collaborateur peut se connecter.',
    });
    const liste = (await lireMeta(base, 'invitations_equipe')) as Invitation[];
    expect(liste.map((i) => i.statut)).toEqual(['consommee', 'active', 'consommee']);
    expect((await lireJournal(base)).at(-1)).toMatchObject({
      utilisateur: 'awa',
      action: 'INVITATION_VALIDEE',
      cible: '012345',
      details: '15min_ok',
    });
  });

  it.each([
    { code: '12345', message: "Saisissez le code d'invitation à 6 chiffres." },
    { code: '555555', message: "Aucun code d'invitation correspondant trouvé sur cet appareil maître." },
    { code: '111111', message: 'Cette invitation a déjà été utilisée.' },
    { code: '222222', message: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.' },
  ])('refuses "$code"', async ({ code, message }) => {
    await stocker(emise('111111', 'consommee'), emise('222222'));
    horloge = new Date(INSTANT.getTime() + 900_001);
    expect(await verifierCodeInvitation(contexte, code)).toEqual({ ok: false, message });
  });
});

describe('revoking a connected device', () => {
  it('asks the host to revoke the token and journals the first ten characters only', async () => {
    const revoquer = vi.fn(async () => ({ ok: true }));
    const session = { token: 'a1b2c3d4e5'.padEnd(64, 'f'), identifiant: 'awa', device_label: 'iPhone / iPad' };
    expect(await revoquerAppareil(contexte, session, revoquer)).toEqual({
      ok: true,
      valeur: undefined,
      message: 'Appareil « awa (iPhone / iPad) » déconnecté et révoqué immédiatement.',
    });
    expect(revoquer).toHaveBeenCalledWith(session.token);
    expect((await lireJournal(base)).at(-1)).toMatchObject({
      action: 'REVOCATION_APPAREIL_WIFI',
      cible: 'awa (iPhone / iPad)',
      details: 'a1b2c3d4e5',
    });
  });
});
