// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useSurveillanceInactivite, type Horloge } from './inactivite';
import { RAISONS_VERROUILLAGE } from './messages';

let visibilite: DocumentVisibilityState = 'visible';
beforeEach(() => {
  vi.useFakeTimers();
  visibilite = 'visible';
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibilite);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const horloge: Horloge = { maintenant: () => Date.now() };
const MINUTE = 60_000;

function Surveillant({ actif, verrouiller }: { actif: boolean; verrouiller: (r: string) => void }) {
  const derniere = { current: Date.now() };
  useSurveillanceInactivite(actif, derniere, verrouiller, horloge);
  return null;
}

function changerVisibilite(etat: DocumentVisibilityState) {
  visibilite = etat;
  document.dispatchEvent(new Event('visibilitychange'));
}

describe('verrouillage automatique', () => {
  it('verrouille dans les 15 secondes qui suivent 15 minutes sans activité', () => {
    const verrouiller = vi.fn();
    render(<Surveillant actif verrouiller={verrouiller} />);
    act(() => vi.advanceTimersByTime(15 * MINUTE - 1));
    expect(verrouiller).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(15_000));
    expect(verrouiller).toHaveBeenCalledWith(RAISONS_VERROUILLAGE.inactivite);
  });

  it('repart de zéro à chaque touche ou pression du pointeur', () => {
    const verrouiller = vi.fn();
    render(<Surveillant actif verrouiller={verrouiller} />);
    act(() => vi.advanceTimersByTime(10 * MINUTE));
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));
    act(() => vi.advanceTimersByTime(10 * MINUTE));
    window.dispatchEvent(new Event('pointerdown'));
    act(() => vi.advanceTimersByTime(14 * MINUTE));
    expect(verrouiller).not.toHaveBeenCalled();
  });

  it("verrouille au retour d'un long passage en arrière-plan, pas d'un court", () => {
    const verrouiller = vi.fn();
    render(<Surveillant actif verrouiller={verrouiller} />);
    changerVisibilite('hidden');
    vi.setSystemTime(Date.now() + 5 * MINUTE);
    changerVisibilite('visible');
    expect(verrouiller).not.toHaveBeenCalled();
    changerVisibilite('hidden');
    vi.setSystemTime(Date.now() + 16 * MINUTE);
    changerVisibilite('visible');
    expect(verrouiller).toHaveBeenCalledWith(RAISONS_VERROUILLAGE.arrierePlan);
  });

  it("donne la raison de l'arrière-plan après 16 minutes cachée, même si la vérification a tourné", () => {
    const verrouiller = vi.fn();
    render(<Surveillant actif verrouiller={verrouiller} />);
    changerVisibilite('hidden');
    act(() => vi.advanceTimersByTime(16 * MINUTE));
    changerVisibilite('visible');
    expect(verrouiller.mock.calls[0]).toEqual([RAISONS_VERROUILLAGE.arrierePlan]);
  });

  it('ne surveille rien tant que la session est verrouillée', () => {
    const verrouiller = vi.fn();
    render(<Surveillant actif={false} verrouiller={verrouiller} />);
    act(() => vi.advanceTimersByTime(60 * MINUTE));
    expect(verrouiller).not.toHaveBeenCalled();
  });
});
