// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions';
import type { ModuleDefinition } from '../engine/definitions';
import { EcranAide } from './EcranAide';
import { EcranAPropos } from './EcranAPropos';
import { EDITEUR } from './editeur';

afterEach(cleanup);

describe('the help screen', () => {
  it('opens on "Prise en main", switches topics and leads to training and to the modules', () => {
    const surOuvrirFormation = vi.fn();
    const surOuvrirModule = vi.fn();
    const sansNomCourt: ModuleDefinition = { ...MODULES[1], nomCourt: undefined };
    render(
      <EcranAide
        modules={[MODULES[0], sansNomCourt]}
        surOuvrirFormation={surOuvrirFormation}
        surOuvrirModule={surOuvrirModule}
      />,
    );
    const ecran = screen.getByTestId('ecran-aide');
    expect(within(ecran).getByRole('heading', { level: 2 }).textContent).toBe(
      'Aide interactive hors ligne — KORVEX Siphonix',
    );
    expect(ecran.textContent).toContain(
      `Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : ${EDITEUR.numeroSupport}`,
    );
    const sujets = within(screen.getByRole('group', { name: "Sujets de l'aide" })).getAllByRole('button');
    expect(sujets.map((b) => b.textContent)).toEqual(['Prise en main', MODULES[0].nomCourt, MODULES[1].nom]);
    expect(screen.getByRole('button', { pressed: true }).textContent).toBe('Prise en main');
    expect(screen.getAllByRole('heading', { level: 3 }).map((h) => h.textContent)).toEqual([
      '1Travail 100 % hors ligne et données locales',
      '2Sauvegardes chiffrées et sécurité',
    ]);
    expect(within(ecran).getByText('Paramètres').tagName).toBe('STRONG');

    fireEvent.click(screen.getByTestId('aide-sujet-module2'));
    expect(screen.getByRole('button', { pressed: true }).textContent).toBe(MODULES[1].nom);
    const contenu = screen.getByTestId('aide-contenu-module2');
    expect(within(contenu).getByRole('heading').textContent).toBe(`Module : ${MODULES[1].nom}`);
    expect(within(contenu).getAllByRole('listitem')).toHaveLength(4);
    fireEvent.click(within(contenu).getByRole('button', { name: `Ouvrir ${MODULES[1].nom}` }));
    expect(surOuvrirModule).toHaveBeenCalledWith('module2');

    fireEvent.click(screen.getByRole('button', { name: 'Ouvrir la Formation' }));
    expect(surOuvrirFormation).toHaveBeenCalledOnce();
  });
});

describe('the about screen', () => {
  it('shows the product, its version, purpose and publisher with their images', () => {
    render(<EcranAPropos />);
    const ecran = screen.getByTestId('ecran-apropos');
    expect(within(ecran).getByRole('heading', { level: 2 }).textContent).toBe('À propos — KORVEX Siphonix');
    expect(ecran.textContent).toContain('Version publique 1.0.1');
    expect(ecran.textContent).toContain('Pilotez hors ligne vos chantiers de plomberie sanitaire et solaire');
    expect(ecran.textContent).toContain(`Assistance officielle KORVEX (WhatsApp) : ${EDITEUR.numeroSupport}`);
    expect(ecran.textContent).toContain(`Portail officiel : ${EDITEUR.adresseWeb}`);
    expect(screen.getAllByRole('img').map((i) => i.getAttribute('alt'))).toEqual([
      'Logo HDR KORVEX Siphonix',
      'Logo officiel KORVEX',
      'Signature officielle du Manager KORVEX',
      'Cachet circulaire officiel KORVEX',
    ]);
    expect(ecran.textContent).toContain(`POUR KORVEXLe Manager`);
    expect(ecran.textContent).toContain(EDITEUR.nomManager);
  });
});
