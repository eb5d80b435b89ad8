import { describe, expect, it } from 'vitest';
import {
  ajouterInvitation,
  consommerCode,
  emettreInvitation,
  invitationAffichee,
  lienInvitation,
  lireListeInvitations,
  messageInvitation,
  nouveauCodeInvitation,
  verifierInvitation,
  type Invitation,
} from './invitations';

const EMISSION = new Date('2025-03-14T09:30:00.000Z');
const EXPIRATION_MS = EMISSION.getTime() + 900_000;

function invitation(statut: string, code = '047315'): Invitation {
  return {
    ...emettreInvitation(
      { collaborateur_id: 'c1', identifiant: 'awa', nom_complet: 'Awa Mbemba', telephone_whatsapp: '+242 06 000' },
      'http://192.168.1.24:47820/',
      EMISSION,
      code,
    ),
    statut,
  };
}

describe('invitation code', () => {
  it.each([
    { tire: 42, code: '000042' },
    { tire: 1_000_000, code: '000000' },
    { tire: 123_456_789, code: '456789' },
    { tire: 4_294_967_295, code: '967295' },
  ])('a draw of $tire gives "$code"', ({ tire, code }) => {
    expect(nouveauCodeInvitation(() => tire)).toBe(code);
  });

  it('draws six digits from the random source', () => {
    for (let i = 0; i < 200; i += 1) expect(nouveauCodeInvitation()).toMatch(/^[0-9]{6}$/);
  });
});

describe('invitation record', () => {
  it('lasts 15 minutes and links to the join page without doubled slashes', () => {
    const i = invitation('active');
    expect(i).toMatchObject({
      statut: 'active',
      cree_le: '2025-03-14T09:30:00.000Z',
      expire_le: '2025-03-14T09:45:00.000Z',
      expire_le_ms: EXPIRATION_MS,
      lien_local: 'http://192.168.1.24:47820/rejoindre-equipe?invite=047315',
      telephone_whatsapp: '+242 06 000',
    });
    expect(lienInvitation('http://10.0.0.2:47821///', '000001')).toBe(
      'http://10.0.0.2:47821/rejoindre-equipe?invite=000001',
    );
  });

  it('is rebuilt on the running server for display only', () => {
    const i = invitation('active');
    expect(invitationAffichee(i, 'http://10.0.0.9:47822').lien_local).toBe(
      'http://10.0.0.9:47822/rejoindre-equipe?invite=047315',
    );
    expect(invitationAffichee(i, '')).toBe(i);
  });

  it('keeps the 30 newest: the 31st pushes the oldest out', () => {
    let liste: Invitation[] = [];
    for (let n = 1; n <= 31; n += 1) liste = ajouterInvitation(liste, invitation('active', String(n).padStart(6, '0')));
    expect(liste).toHaveLength(30);
    expect(liste[0].code).toBe('000031');
    expect(liste[29].code).toBe('000002');
  });

  it('marks every invitation with the code as used', () => {
    const liste = [invitation('active', '111111'), invitation('reservee', '222222'), invitation('active', '111111')];
    expect(consommerCode(liste, '111111').map((i) => i.statut)).toEqual(['consommee', 'reservee', 'consommee']);
  });

  it('reads a stored list defensively and fills the expiry in milliseconds', () => {
    expect(lireListeInvitations('pas une liste')).toEqual([]);
    const sansMs = { ...invitation('active'), expire_le_ms: undefined };
    const lue = lireListeInvitations([null, 3, { code: 7 }, sansMs]);
    expect(lue).toHaveLength(1);
    expect(lue[0].expire_le_ms).toBe(EXPIRATION_MS);
  });
});

describe('invitation check', () => {
  const pile = new Date(EXPIRATION_MS);
  const apres = new Date(EXPIRATION_MS + 1);
  const avant = new Date(EXPIRATION_MS - 60_000);
  it.each([
    { statut: 'annulee', code: '047315', quand: apres, attendu: 'Cette invitation a été annulée.' },
    { statut: 'consommee', code: '047315', quand: apres, attendu: 'Cette invitation a déjà été utilisée.' },
    { statut: 'consommee', code: '999999', quand: avant, attendu: 'Cette invitation a déjà été utilisée.' },
    {
      statut: 'active',
      code: '999999',
      quand: apres,
      attendu: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    },
    {
      statut: 'reservee',
      code: '047315',
      quand: apres,
      attendu: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    },
    { statut: 'active', code: '047316', quand: avant, attendu: "Code d'invitation incorrect." },
    { statut: 'active', code: ' 047315 ', quand: pile, attendu: null },
    { statut: 'reservee', code: '047315', quand: avant, attendu: null },
    { statut: 'expiree', code: '047315', quand: avant, attendu: null },
  ])('$statut, code "$code" → $attendu', ({ statut, code, quand, attendu }) => {
    const resultat = verifierInvitation(invitation(statut), code, quand);
    if (attendu === null) expect(resultat.ok).toBe(true);
    else expect(resultat).toEqual({ ok: false, message: attendu });
  });
});

describe('invitation message', () => {
  const contexte = {
    nomApplication: 'KORVEX Siphonix',
    nomWifi: 'Wi-Fi Équipe',
    nomProprietaire: 'Jean Malonga',
    fuseauHoraire: 'Africa/Brazzaville',
  };

  it('reads line by line as sent on WhatsApp', () => {
    expect(messageInvitation(invitation('active'), contexte).split('\n')).toEqual([
      "*KORVEX | Invitation à rejoindre l'équipe*",
      '',
      'Bonjour *Awa Mbemba*,',
      '',
      'Votre accès collaborateur à *KORVEX Siphonix* est prêt.',
      '',
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à Wi-Fi Équipe. L'appareil maître doit être allumé et le partage local actif.",
      '',
      '*2. Ouvrez votre invitation*',
      'http://192.168.1.24:47820/rejoindre-equipe?invite=047315',
      "Code d'invitation : *047315*",
      "Valable jusqu'à *10:45*, soit 15 minutes après sa génération.",
      '',
      '*3. Connectez-vous à votre compte*',
      "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *awa*, votre mot de passe et votre PIN personnel à six chiffres.",
      '',
      'Si votre invitation a expiré, demandez-en une nouvelle à Jean Malonga.',
    ]);
  });

  it('names the team network when no Wi-Fi name is given', () => {
    expect(messageInvitation(invitation('active'), { ...contexte, nomWifi: '' })).toContain(
      "Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil",
    );
  });
});
