import { describe, expect, it, vi } from 'vitest';
import type { Appel, ClientWifi, DemandeConnexion } from './client-wifi';
import {
  changerIdentifiant,
  choisirOnglet,
  formulaireRejoindreInitial,
  seConnecter,
  validerCode,
  type FormulaireRejoindre,
} from './rejoindre';

function client(reponses: Partial<Record<'rejoindre' | 'sel' | 'connexion', Appel>>) {
  const connexion = vi.fn(async (_demande: DemandeConnexion) => reponses.connexion ?? { joint: false });
  const c = {
    rejoindre: vi.fn(async () => reponses.rejoindre ?? { joint: false }),
    sel: vi.fn(async () => reponses.sel ?? { joint: false }),
    connexion,
  } as unknown as ClientWifi;
  return { c, connexion };
}

const joint = (corps: Record<string, unknown>): Appel => ({ joint: true, corps });
const SEL = '00112233445566778899aabbccddeeff';

describe('invitation code step', () => {
  it('prefills the digits of the invite parameter and starts with the message handed over', () => {
    expect(formulaireRejoindreInitial(' 04-7315x ', "Vous avez été déconnecté de l'équipe.")).toMatchObject({
      code: '047315',
      erreur: "Vous avez été déconnecté de l'équipe.",
      onglet: 'invite',
      etape: 'code',
    });
  });

  it.each([
    {
      cas: 'five digits',
      code: '12345',
      reponse: undefined,
      erreur: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.",
    },
    {
      cas: 'no network',
      code: '123456',
      reponse: { joint: false } as Appel,
      erreur: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
    },
    {
      cas: 'a refusal',
      code: '123456',
      reponse: joint({ ok: false, erreur: 'Cette invitation a déjà été utilisée.' }),
      erreur: 'Cette invitation a déjà été utilisée.',
    },
    {
      cas: 'an answer without salt',
      code: '123456',
      reponse: joint({ ok: true, identifiant: 'awa' }),
      erreur: "Code d'invitation refusé par l'appareil maître.",
    },
  ])('refuses $cas', async ({ code, reponse, erreur }) => {
    const { c } = client({ rejoindre: reponse });
    expect(await validerCode({ ...formulaireRejoindreInitial(''), code }, c, 'x')).toMatchObject({ erreur });
  });

  it('switches to the sign-in form with the account of the invitation', async () => {
    const { c } = client({
      rejoindre: joint({
        ok: true,
        identifiant: 'awa',
        nom_complet: '',
        sel_hex: SEL,
        premier_acces: true,
        a_mot_de_passe: true,
      }),
    });
    expect(await validerCode({ ...formulaireRejoindreInitial('047315') }, c, 'x')).toEqual({
      identifiant: 'awa',
      nomComplet: 'awa',
      selHex: SEL,
      aMotDePasse: true,
      premierAcces: true,
      codeValide: '047315',
      etape: 'connexion',
      erreur: '',
      info: 'Invitation validée pour awa. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
    });
  });
});

describe('sign-in step', () => {
  const premier: FormulaireRejoindre = {
    ...formulaireRejoindreInitial(''),
    etape: 'connexion',
    identifiant: 'awa',
    selHex: SEL,
    codeValide: '047315',
    premierAcces: true,
    motDePasse: 'initial',
    pin: '123456',
    nouveauMotDePasse: 'personnel',
    confirmationMotDePasse: 'personnel',
    nouveauPin: '654321',
    confirmationPin: '654321',
  };

  it.each([
    { cas: 'no identifiant', modifs: { identifiant: '  ' }, erreur: 'Saisissez votre identifiant collaborateur.' },
    { cas: 'a short PIN', modifs: { pin: '12345' }, erreur: 'Saisissez votre code PIN à 6 chiffres.' },
    { cas: 'no password', modifs: { motDePasse: '' }, erreur: 'Saisissez votre mot de passe.' },
    {
      cas: 'a short new password',
      modifs: { nouveauMotDePasse: 'abc', confirmationMotDePasse: 'abc' },
      erreur: 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
    },
    {
      cas: 'a different confirmation',
      modifs: { confirmationMotDePasse: 'autre12' },
      erreur: 'La confirmation du nouveau mot de passe ne correspond pas.',
    },
    {
      cas: 'the same password',
      modifs: { nouveauMotDePasse: 'initial', confirmationMotDePasse: 'initial' },
      erreur: 'Choisissez un mot de passe différent du mot de passe initial.',
    },
    {
      cas: 'a new PIN of five digits',
      modifs: { nouveauPin: '65432', confirmationPin: '65432' },
      erreur: 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
    },
    {
      cas: 'a different PIN confirmation',
      modifs: { confirmationPin: '111111' },
      erreur: 'La confirmation du nouveau PIN ne correspond pas.',
    },
    {
      cas: 'the same PIN',
      modifs: { nouveauPin: '123456', confirmationPin: '123456' },
      erreur: 'Choisissez un PIN personnel différent du PIN initial.',
    },
  ])('refuses $cas without calling the server', async ({ modifs, erreur }) => {
    const { c, connexion } = client({});
    expect((await seConnecter({ ...premier, ...modifs }, c, 'x')).modifs.erreur).toBe(erreur);
    expect(connexion).not.toHaveBeenCalled();
  });

  it('signs in on first access with the code and the new secrets', async () => {
    const { c, connexion } = client({
      connexion: joint({ ok: true, token: 't'.repeat(64), compte: { identifiant: 'awa' } }),
    });
    const issue = await seConnecter(premier, c, 'iPhone / iPad');
    expect(issue.connexion).toEqual({ token: 't'.repeat(64), compte: { identifiant: 'awa' }, structure: undefined });
    expect(connexion.mock.calls[0][0]).toEqual({
      identifiant: 'awa',
      selHex: SEL,
      pin: '123456',
      motDePasse: 'initial',
      codeInvite: '047315',
      nouveauPin: '654321',
      nouveauMotDePasse: 'personnel',
      libelleAppareil: 'iPhone / iPad',
    });
  });

  it('on a direct sign-in asks the salt first and stops to ask for personalisation on a first access', async () => {
    const direct = choisirOnglet({ ...premier, nouveauMotDePasse: '', nouveauPin: '' }, 'directe');
    expect(direct).toMatchObject({ selHex: '', codeValide: '', aMotDePasse: true, premierAcces: false });
    const { c, connexion } = client({
      sel: joint({ ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: true }),
    });
    const issue = await seConnecter(direct, c, 'x');
    expect(issue.modifs).toMatchObject({
      selHex: SEL,
      premierAcces: true,
      info: 'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
    });
    expect(connexion).not.toHaveBeenCalled();
  });

  it.each([
    {
      cas: 'an unknown account',
      appels: { sel: joint({ ok: false }) },
      erreur: "Compte collaborateur introuvable sur l'appareil maître.",
    },
    {
      cas: 'a refused login',
      appels: {
        sel: joint({ ok: true, sel_hex: SEL, a_mot_de_passe: true }),
        connexion: joint({ ok: false, erreur: 'Code PIN incorrect.' }),
      },
      erreur: 'Code PIN incorrect.',
    },
    {
      cas: 'a login without token',
      appels: { sel: joint({ ok: true, sel_hex: SEL, a_mot_de_passe: true }), connexion: joint({ ok: true }) },
      erreur: "Connexion refusée par l'appareil maître.",
    },
    {
      cas: 'no network',
      appels: { sel: joint({ ok: true, sel_hex: SEL, a_mot_de_passe: true }) },
      erreur: "Erreur de communication avec l'appareil maître sur le Wi-Fi local.",
    },
  ])('shows $cas', async ({ appels, erreur }) => {
    const { c } = client(appels);
    const direct = choisirOnglet({ ...premier }, 'directe');
    expect((await seConnecter(direct, c, 'x')).modifs.erreur).toBe(erreur);
  });

  it('keeps the identifiant read-only once a code was validated', () => {
    expect(changerIdentifiant(premier, 'autre').identifiant).toBe('awa');
    const libre = changerIdentifiant({ ...premier, codeValide: '' }, 'autre');
    expect(libre).toMatchObject({ identifiant: 'autre', selHex: '' });
  });
});
