// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BoutonOccupe } from './BoutonOccupe';

afterEach(cleanup);

describe('bouton occupé', () => {
  it.each([
    [false, false, 1],
    [true, true, 0],
  ])('occupé %s : désactivé %s, %i appui reçu', (occupe, desactive, appuis) => {
    const surClic = vi.fn();
    render(
      <BoutonOccupe occupe={occupe} onClick={surClic}>
        Enregistrer
      </BoutonOccupe>,
    );
    const bouton = screen.getByRole('button', { name: 'Enregistrer' }) as HTMLButtonElement;
    fireEvent.click(bouton);
    expect([bouton.disabled, bouton.getAttribute('aria-busy'), surClic.mock.calls.length]).toEqual([
      desactive,
      String(occupe),
      appuis,
    ]);
  });
});
