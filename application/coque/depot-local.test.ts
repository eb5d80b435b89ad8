import { beforeEach, describe, expect, it, vi } from 'vitest';
import { creerCompteProprietaire } from '../access/compte';
import { parametresInitiaux } from '../documents/parametres-organisation';
import { enregistrerFiche, lireJournal, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { depotLocal } from './depot-local';

let base: BaseKorvex;
beforeEach(async () => {
  base = await ouvrirBaseEssai();
});
const depot = () => depotLocal(async () => base);

describe('la coque sur le magasin local', () => {
  it('crée le propriétaire avec ses paramètres et la ligne INITIALISATION', async () => {
    const compte = await creerCompteProprietaire('Chef', '135790', '');
    const structure = parametresInitiaux({
      nomOrganisme: 'Plomberie du Fleuve',
      paysCode: 'SN',
      villeSignature: '',
      signataireNom: '',
      signataireFonction: '',
    });
    await depot().creerProprietaire(compte, structure);

    expect(await depot().listerComptes()).toEqual([compte]);
    expect(await depot().lireStructure()).toMatchObject({ nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' });
    const [ligne] = await lireJournal(base);
    expect(ligne).toMatchObject({
      utilisateur: 'Chef',
      action: 'INITIALISATION',
      cible: 'appareil_maitre',
      details: 'Plomberie du Fleuve',
    });
  });

  it('n’écrit rien du propriétaire quand la ligne du journal échoue', async () => {
    const compte = await creerCompteProprietaire('Chef', '135790', '');
    vi.spyOn(base.journal, 'add').mockRejectedValueOnce(new Error('disque plein'));
    const structure = parametresInitiaux({
      nomOrganisme: 'Plomberie du Fleuve',
      paysCode: 'CG',
      villeSignature: '',
      signataireNom: '',
      signataireFonction: '',
    });
    await expect(depot().creerProprietaire(compte, structure)).rejects.toThrow('disque plein');
    expect(await depot().listerComptes()).toEqual([]);
    expect(await depot().lireStructure()).toMatchObject({ nomOrganisme: 'Mon Entreprise' });
  });

  it('lit les paramètres par défaut quand rien n’est enregistré', async () => {
    expect(await depot().lireStructure()).toMatchObject({ nomOrganisme: 'Mon Entreprise', paysCode: 'CG' });
  });

  it('compte les fiches de chaque module sans celles de la formation', async () => {
    await enregistrerFiche(base, 'interventions_plomberie', { nom_client: 'A' }, 'chef');
    await enregistrerFiche(base, 'interventions_plomberie', { nom_client: 'B' }, 'chef', true);
    await enregistrerFiche(base, 'caisse_plomberie', { libelle_operation: 'C' }, 'chef', true);
    expect(await depot().compterFiches()).toEqual({ module1: 1, module2: 0, module3: 0, module4: 0, module5: 0 });
  });

  it('charge les exemples des cinq modules', async () => {
    expect(await depot().chargerExemples('chef')).toBe(15);
    expect(await depot().compterFiches()).toEqual({ module1: 3, module2: 3, module3: 3, module4: 3, module5: 3 });
  });
});
